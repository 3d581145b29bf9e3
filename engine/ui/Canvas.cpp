/*
 * Places root canvases on the screen or before a camera and turns their object trees into sorted
 * draw commands. Render mode, camera and scale come from the root canvas, found by walking up the
 * parents, while the sorting order comes from the nearest canvas that draws itself. CollectDraw
 * brings the root's layout up to date, then DrawNode descends the tree carrying matrix, alpha and
 * clip. CollectGraphics uses the same descent to list graphics for pointer queries. Canvases are
 * registered from constructor to destructor, and UpdateAllLayouts works from that registry.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIRoles.h"

namespace engine {
namespace {

// Never destroyed (see Drawable.cpp).
std::vector<Canvas*>& Registry() {
  static auto* all = new std::vector<Canvas*>();
  return *all;
}

Canvas* EnabledCanvasOn(const GameObject* go) {
  return static_cast<Canvas*>(UIRoles::FirstEnabled(go, UIRoles::kCanvas));
}

// Screen pixels from world units through an orthographic camera, as one matrix.
Affine2D CameraToScreen(const Camera& cam) {
  // With the camera at x 2, 100 pixels per unit and a screen 800 wide, the x offset is 400 - 200 =
  // 200, so world x 3 lands on pixel 500. The camera's rotation is not taken into account.
  Vector3 eye = cam.transform()->position();
  float ppu = 1.0f / cam.unitsPerPixel();
  float sw = float(Camera::screenWidth()), sh = float(Camera::screenHeight());
  return {ppu, 0, 0, ppu, sw * 0.5f - eye.x * ppu, sh * 0.5f - eye.y * ppu};
}

// The tolerance grows with `b` above 1 and is fixed below it: 0.0001 around 0.5, but 0.096 around
// 960.
bool Near(float a, float b) {
  return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::fabs(b));
}

}  // namespace

// What stays the same for a whole descent. CollectDraw sets `ctx` and CollectGraphics sets
// `collect`; when collecting, the matrix, key and screen are not used.
struct Canvas::Walk {
  DrawContext* ctx = nullptr;
  Affine2D toScreen;
  SortKey key;
  Rect screen;
  std::vector<Graphic*>* collect = nullptr;  // CollectGraphics instead of drawing
};

// Registration comes before the canvas is known to be attached or enabled, so users of All() have
// to check that themselves, as UpdateAllLayouts does.
Canvas::Canvas() {
  Registry().push_back(this);
}

Canvas::~Canvas() {
  auto& all = Registry();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<Canvas*>& Canvas::All() {
  return Registry();
}

void Canvas::Awake() {
  if (gameObject() && !rectTransform()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const {
  return gameObject() ? RectTransform::Of(gameObject()->transform()) : nullptr;
}

Camera* Canvas::worldCamera() const {
  return camera_.get();
}
void Canvas::SetWorldCamera(Camera* c) {
  camera_ = c;
}

bool Canvas::isRootCanvas() const {
  if (!gameObject()) return true;
  // Only enabled canvases count, so disabling an outer canvas can turn a nested one into a root.
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (EnabledCanvasOn(g)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  if (!gameObject()) return root;
  // The loop does not stop at the first match: the last one found is the outermost.
  for (const GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (Canvas* c = EnabledCanvasOn(g)) root = c;
  return root;
}

const Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
  // A camera that is set but inactive is passed over for the main one, which may be null too.
  if (Camera* c = root->camera_.get(); c && c->isActiveAndEnabled()) return c;
  return Camera::main();
}

RenderMode Canvas::effectiveRenderMode() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return RenderMode::ScreenSpaceOverlay;
  // Without a usable camera the canvas behaves as an overlay. Any other result therefore means
  // eventCamera() is not null, which the callers that dereference it count on.
  return eventCamera() ? root->renderMode_ : RenderMode::ScreenSpaceOverlay;
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  if (root != this) return root->scaleFactor();
  if (renderMode_ == RenderMode::WorldSpace) return 1;
  float sw = float(Camera::screenWidth()), sh = float(Camera::screenHeight());
  if (reference_.x <= 0 || reference_.y <= 0 || sw <= 0 || sh <= 0) return 1;
  // Blending logarithms lets doubling and halving cancel out. For a reference of 800 x 600 and a
  // screen of 1600 x 300 the logs are 1 and -1, so a match of 0.5 gives a scale of 1, where a
  // plain average would give 1.25.
  float logW = std::log2(sw / reference_.x), logH = std::log2(sh / reference_.y);
  return std::exp2(mathf::Lerp(logW, logH, mathf::Clamp01(match_)));
}

Vector2 Canvas::ScreenToWorld(Vector2 screen) const {
  // In an overlay, one world unit is one screen pixel, so no conversion is needed.
  if (effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return screen;
  return eventCamera()->ScreenToWorldPoint(screen);
}

Vector2 Canvas::WorldToScreen(Vector2 world) const {
  if (effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) return world;
  return eventCamera()->WorldToScreenPoint(world);
}

bool Canvas::ScreenToLocal(const RectTransform* rt, Vector2 screen, Vector2* local) const {
  if (!rt) return false;
  Affine2D m = rt->localToWorld();
  // A rectangle scaled to nothing has no inverse matrix. `local` is left untouched in that case.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  Vector2 p = m.Inverse().Apply(ScreenToWorld(screen));
  if (local) *local = p;
  return true;
}

SortKey Canvas::sortKey() const {
  const Canvas* c = drawingCanvas();
  SortKey key;
  // The mode is the root's, but the order is that of the canvas this one draws under. Overlays
  // leave the sorting layer and depth at their defaults.
  if (effectiveRenderMode() == RenderMode::ScreenSpaceOverlay) {
    key.band = 1;
    key.order = c->sortingOrder_;
  } else {
    key.band = 0;
    key.sortingLayer = c->sortingLayer_;
    key.order = c->sortingOrder_;
    key.depth = c->transform() ? c->transform()->position().z : 0;
  }
  return key;
}

const Canvas* Canvas::drawingCanvas() const {
  const Canvas* c = this;
  // Climbs to the nearest canvas that overrides sorting, or else to the root. A plain canvas
  // inside an overriding one takes that one's order, not the root's.
  while (!c->isRootCanvas() && !c->overrideSorting_) {
    const Canvas* up = nullptr;
    for (const GameObject* g = c->gameObject()->parent(); g && !up; g = g->parent())
      up = EnabledCanvasOn(g);
    if (!up) break;
    c = up;
  }
  return c;
}

bool Canvas::drawsItself() const {
  // Has to agree with the test on nested canvases in DrawNode, or a canvas would be drawn twice or
  // not at all.
  return overrideSorting_ || isRootCanvas();
}

bool Canvas::DrawPlacementFor(const GameObject* go, Affine2D* worldToScreen, SortKey* key) {
  const Canvas* canvas = nullptr;
  // The search starts at `go` itself. When no canvas is found, neither output is written.
  for (const GameObject* g = go; g && !canvas; g = g->parent()) canvas = EnabledCanvasOn(g);
  if (!canvas) return false;
  if (worldToScreen)
    *worldToScreen = canvas->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay
                         ? Affine2D{}
                         : CameraToScreen(*canvas->eventCamera());
  if (key) *key = canvas->sortKey();
  return true;
}

void Canvas::Place() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  // A world-space canvas keeps the placement it was given.
  if (renderMode_ == RenderMode::WorldSpace) return;
  RenderMode mode = effectiveRenderMode();
  float sw = float(Camera::screenWidth()), sh = float(Camera::screenHeight());
  float sf = scaleFactor();
  if (sf <= 0) sf = 1;
  // On an overlay of 1920 x 1080 with a scale factor of 2, the canvas is 960 x 540 units at scale
  // 2, centred on (960, 540).
  Vector3 pos{sw * 0.5f, sh * 0.5f, rt->position().z};
  float scale = sf;
  if (mode == RenderMode::ScreenSpaceCamera) {
    const Camera* cam = eventCamera();
    Vector3 eye = cam->transform()->position();
    pos = {eye.x, eye.y, eye.z + planeDistance_};
    // Makes one canvas unit cover `sf` pixels whatever the camera's zoom.
    scale = sf * cam->unitsPerPixel();
  }
  // The position set at the end centres the canvas only if the pivot is in its middle.
  rt->SetPivot({0.5f, 0.5f});
  rt->SetRootSize({sw / sf, sh / sf});
  if (rt->rotationZ() != 0) rt->SetRotationZ(0);
  // Dividing by the parent's scale cancels it, so the canvas ends up at the intended overall
  // scale. A parent scale of zero cannot be cancelled and is left out.
  Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
  Vector3 wantScale{parentScale.x != 0 ? scale / parentScale.x : scale,
                    parentScale.y != 0 ? scale / parentScale.y : scale, 1};
  Vector3 s = rt->localScale();
  if (!Near(s.x, wantScale.x) || !Near(s.y, wantScale.y) || s.z != 1) rt->SetLocalScale(wantScale);
  Vector3 p = rt->position();
  if (!Near(p.x, pos.x) || !Near(p.y, pos.y) || !Near(p.z, pos.z)) rt->SetPosition(pos);
}

void Canvas::UpdateRootLayout() {
  Canvas* root = rootCanvas();
  if (root != this) {
    root->UpdateRootLayout();
    return;
  }
  Place();
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::vector<GameObject*> controllers;
  LayoutRebuilder::UpdateAnchors(rt, &controllers);
  if (!controllers.empty()) LayoutRebuilder::RunControllers(controllers);
}

void Canvas::UpdateAllLayouts() {
  // A copy: layout code may create or destroy canvases.
  std::vector<Canvas*> list = Registry();
  for (Canvas* c : list) {
    // Layout of an earlier canvas may have destroyed this one, so the pointer is looked up in the
    // live registry before it is dereferenced. Canvases created during the loop wait for the next
    // call.
    if (std::find(Registry().begin(), Registry().end(), c) == Registry().end()) continue;
    if (c->alive() && c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateRootLayout();
  }
}

void Canvas::CollectDraw(DrawContext& ctx) {
  if (!ctx.list || !gameObject()) return;
  // Must come before the matrices and meshes are read, or they would show the previous layout.
  UpdateRootLayout();
  Walk walk;
  walk.ctx = &ctx;
  walk.key = sortKey();
  walk.screen = {0, 0, float(ctx.screenWidth), float(ctx.screenHeight)};
  if (effectiveRenderMode() != RenderMode::ScreenSpaceOverlay)
    walk.toScreen = CameraToScreen(*eventCamera());
  // A nested canvas that draws itself starts its own descent, so the clip from its ancestors has
  // to be fetched here. The starting alpha is fetched too, because DrawNode applies groups only to
  // the children it enters.
  std::optional<Rect> clip = isRootCanvas() ? std::nullopt : UIClip::ClipFor(gameObject());
  DrawNode(gameObject(), UIRoles::OnEnabled(gameObject()), transform()->localToWorld(),
           CanvasGroup::For(gameObject()).alpha, clip, walk);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  Walk walk;
  walk.collect = &out;
  // With no clip and full alpha, the list also holds graphics that are faded out or masked away;
  // callers must filter those. Nested canvases that override sorting are left out and need a call
  // of their own.
  DrawNode(gameObject(), UIRoles::OnEnabled(gameObject()), Affine2D{}, 1, std::nullopt, walk);
}

void Canvas::DrawNode(const GameObject* go, uint32_t roles, const Affine2D& world, float alpha,
                      const std::optional<Rect>& clip, Walk& walk) const {
  const bool mask = roles & UIRoles::kClipper;
  bool hideOwnGraphic = false;
  if (roles & UIRoles::kMask)
    if (auto* m = static_cast<Mask*>(UIRoles::FirstEnabled(go, UIRoles::kMask));
        !m->showMaskGraphic())
      hideOwnGraphic = true;
  // The role test is what makes the static_cast valid.
  auto graphicAt = [](Component* c) -> Graphic* {
    if (!c->alive() || !c->enabled() || !(UIRoles::Of(c) & UIRoles::kGraphic)) return nullptr;
    return static_cast<Graphic*>(c);
  };
  const bool clippedAway = clip && (clip->width <= 0 || clip->height <= 0);

  if (walk.collect) {
    // Pointer queries: a mask's hidden graphic still takes events.
    if (roles & UIRoles::kGraphic)
      for (Component* c : go->components())
        if (Graphic* g = graphicAt(c)) walk.collect->push_back(g);
  } else if ((roles & UIRoles::kGraphic) && !clippedAway && !hideOwnGraphic && alpha > 0) {
    const Affine2D m = walk.toScreen * world;
    Rect area = clip ? UIClip::Intersect(*clip, walk.screen) : walk.screen;
    for (Component* c : go->components()) {
      Graphic* g = graphicAt(c);
      if (!g) continue;
      const UIMesh& mesh = g->mesh();
      // Drops an incomplete last triangle: 8 vertices become 6.
      const size_t n = mesh.vertices.size() / 3 * 3;
      if (n == 0) continue;
      std::vector<Vertex> vertices;
      vertices.reserve(n);
      // Bounds on screen, to skip what lies off screen or outside the clip.
      float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
      for (size_t i = 0; i < n; ++i) {
        const UIVertex& v = mesh.vertices[i];
        Vector2 p = m.Apply(v.position);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        Color col = v.color;
        col.a *= alpha;
        vertices.push_back({p, v.uv, col});
      }
      if (!std::isfinite(minX + maxX + minY + maxY)) continue;  // a degenerate camera or scale
      // A mesh that only touches the edge of the area counts as outside.
      if (maxX <= area.x || maxY <= area.y || minX >= area.xMax() || minY >= area.yMax()) continue;
      DrawCommand& out = walk.ctx->list->Add(walk.key);
      out.texture = mesh.texture.get();
      // The command keeps its own reference, so the raw texture pointer stays valid if the graphic
      // changes its texture before drawing.
      out.keepAlive = mesh.texture;
      out.clip = clip;
      out.vertices = std::move(vertices);
    }
  }

  std::optional<Rect> childClip = clip;
  // Only the children get the narrower clip; the mask's own graphic was drawn above with the
  // inherited one. The clip is the upright box around the corners, so a 100 x 100 mask turned by
  // 45 degrees clips to about 141 x 141.
  if (mask && !clippedAway && !walk.collect) {
    if (const RectTransform* rt = RectTransform::Of(go->transform())) {
      Vector2 corners[4];
      rt->GetLocalCorners(corners);
      Affine2D m = walk.toScreen * world;
      float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
      for (const Vector2& c : corners) {
        Vector2 p = m.Apply(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
      }
      Rect r{minX, minY, maxX - minX, maxY - minY};
      childClip = clip ? UIClip::Intersect(*clip, r) : r;
    }
  }
  // Nothing below can show, so drawing ends here, but collecting goes on.
  if (childClip && (childClip->width <= 0 || childClip->height <= 0) && !walk.collect) return;

  for (const GameObject* child : go->children()) {
    if (!child->alive() || !child->activeInHierarchy()) continue;
    const uint32_t childRoles = UIRoles::OnEnabled(child);
    if (childRoles & UIRoles::kCanvas)
      if (Canvas* nested = EnabledCanvasOn(child); nested != this && nested->overrideSorting_)
        continue;  // draws itself under its own order
    float childAlpha = alpha;
    if (childRoles & UIRoles::kCanvasGroup) {
      float own = 1;
      bool ignoreParents = false;
      // Under an alpha of 0.5, a group of 0.8 gives 0.4, or 0.8 if it ignores its parents. That is
      // why an alpha of 0 does not end the descent: a group further down may be visible again.
      for (Component* c : child->components()) {
        if (!c->alive() || !c->enabled() || !(UIRoles::Of(c) & UIRoles::kCanvasGroup)) continue;
        auto* group = static_cast<CanvasGroup*>(c);
        own *= group->alpha();
        ignoreParents = ignoreParents || group->ignoreParentGroups();
      }
      childAlpha = ignoreParents ? own : alpha * own;
    }
    // Extends the parent's matrix by one local step, so the chain of parents is not walked again
    // for each object.
    Affine2D childWorld = world * child->transform()->localMatrix();
    DrawNode(child, childRoles, childWorld, childAlpha, childClip, walk);
  }
}

}  // namespace engine
