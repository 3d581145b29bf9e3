/*
 * Keeps a list of the live graphics, appends vertices to meshes, and caches one mesh per graphic.
 * A rebuild clears the cached mesh, lets the subclass fill it, then hands it to the modifiers on
 * the same object. Hit tests don't touch the mesh: they use the rectangle and the clipping above
 * it.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClip.h"
#include "engine/ui/UIRoles.h"

namespace engine {
namespace {

// Never destroyed (see Drawable.cpp).
std::vector<Graphic*>& Registry() {
  static auto* all = new std::vector<Graphic*>();
  return *all;
}

}  // namespace

void UIMesh::AddQuad(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl, Vector2 uvMin, Vector2 uvMax,
                     Color c) {
  const UIVertex vbl{bl, {uvMin.x, uvMax.y}, c};
  const UIVertex vbr{br, {uvMax.x, uvMax.y}, c};
  const UIVertex vtr{tr, {uvMax.x, uvMin.y}, c};
  const UIVertex vtl{tl, {uvMin.x, uvMin.y}, c};
  // Both triangles start at the top-left corner, so the shared diagonal runs from there to the
  // bottom-right.
  vertices.insert(vertices.end(), {vtl, vtr, vbr, vtl, vbr, vbl});
}

void UIMesh::AddQuadUV(const Vector2 pos[4], const Vector2 uv[4], Color c) {
  const UIVertex vbl{pos[0], uv[0], c};
  const UIVertex vbr{pos[1], uv[1], c};
  const UIVertex vtr{pos[2], uv[2], c};
  const UIVertex vtl{pos[3], uv[3], c};
  vertices.insert(vertices.end(), {vtl, vtr, vbr, vtl, vbr, vbl});
}

void UIMesh::AddTriangle(const UIVertex& a, const UIVertex& b, const UIVertex& c) {
  vertices.insert(vertices.end(), {a, b, c});
}

Graphic::Graphic() {
  Registry().push_back(this);
}

Graphic::~Graphic() {
  auto& all = Registry();
  auto it = std::find(all.rbegin(), all.rend(), this);
  // base() points one element past the one a reverse iterator names, hence the step: with five
  // entries and a match at index 2, next(it).base() is begin() + 2.
  if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<Graphic*>& Graphic::All() {
  return Registry();
}

void Graphic::Awake() {
  if (gameObject() && !rectTransform()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  return gameObject() ? RectTransform::Of(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
  // The walk starts at the graphic's own object, so a canvas beside it wins over one on a parent.
  for (const GameObject* g = gameObject(); g; g = g->parent())
    if (Component* c = UIRoles::FirstEnabled(g, UIRoles::kCanvas)) return static_cast<Canvas*>(c);
  return nullptr;
}

const UIMesh& Graphic::mesh() {
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->size() : Vector2{};
  Vector2 pivot = rt ? rt->pivot() : Vector2{};
  // Size and pivot are compared by value, so a resized rectangle needs no SetVerticesDirty().
  if (dirty_ || size != meshSize_ || pivot != meshPivot_) {
    mesh_.Clear();
    PopulateMesh(mesh_);
    if (gameObject())
      for (Component* c : gameObject()->components()) {
        if (!c->alive() || !c->enabled() || !(UIRoles::Of(c) & UIRoles::kMeshModifier)) continue;
        if (auto* modifier = dynamic_cast<IMeshModifier*>(c)) modifier->ModifyMesh(mesh_);
      }
    dirty_ = false;
    meshSize_ = size;
    meshPivot_ = pivot;
  }
  return mesh_;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vector2 world = screenPoint;
  if (eventCamera) {
    world = eventCamera->ScreenToWorldPoint(screenPoint);
  } else if (const Canvas* c = canvas()) {
    // With neither a camera nor a canvas, the screen point is used as the world point unchanged.
    world = c->ScreenToWorld(screenPoint);
  }
  if (!rt->ContainsWorldPoint(world)) return false;
  return !UIClip::IsClippedOut(gameObject(), screenPoint);
}

}  // namespace engine
