/*
 * Works out clipping by walking up the parents and comparing the screen rectangles of enabled
 * masks. ClipFor intersects them for drawing, while IsClippedOut tests a single point against
 * each. Both start at the parent, so a mask does not clip its own object.
 */
#include "engine/ui/UIClip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRoles.h"

namespace engine {
namespace {

Canvas* CanvasOf(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent())
    if (Component* c = UIRoles::FirstEnabled(g, UIRoles::kCanvas)) return static_cast<Canvas*>(c);
  return nullptr;
}

}  // namespace

Rect UIClip::Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  // Rectangles that do not meet give size 0, not a negative one: spans 0..10 and 20..30 give x =
  // 20, width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The result is the upright box around the four corners, so a rotated mask clips by its bounds.
// Without a canvas, world coordinates are used as they are.
Rect UIClip::ScreenRect(const RectTransform* rt) {
  if (!rt) return {};
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  const Canvas* canvas = CanvasOf(rt->gameObject());
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector3& w : corners) {
    Vector2 s = canvas ? canvas->WorldToScreen(w) : Vector2(w);
    minX = std::min(minX, s.x);
    maxX = std::max(maxX, s.x);
    minY = std::min(minY, s.y);
    maxY = std::max(maxY, s.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool UIClip::IsMask(const GameObject* object) {
  return UIRoles::OnEnabled(object) & UIRoles::kClipper;
}

// No value means no mask applies; an empty rectangle means everything is clipped.
std::optional<Rect> UIClip::ClipFor(const GameObject* object) {
  std::optional<Rect> clip;
  if (!object) return clip;
  for (const GameObject* g = object->parent(); g; g = g->parent()) {
    if (!IsMask(g)) continue;
    const RectTransform* rt = RectTransform::Of(g->transform());
    if (!rt) continue;
    Rect r = ScreenRect(rt);
    clip = clip ? Intersect(*clip, r) : r;
  }
  return clip;
}

bool UIClip::IsClippedOut(const GameObject* object, Vector2 screenPoint) {
  if (!object) return false;
  for (const GameObject* g = object->parent(); g; g = g->parent()) {
    if (!IsMask(g)) continue;
    const RectTransform* rt = RectTransform::Of(g->transform());
    if (rt && !ScreenRect(rt).Contains(screenPoint)) return true;
  }
  return false;
}

}  // namespace engine
