/*
 * Turns screen points into a rectangle's local space and tests them there. ScreenToLocal hands the
 * work to the canvas that CanvasOf finds, or inverts the world matrix when there is none; Contains
 * builds on it.
 */
#include "engine/ui/WidgetGeometry.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClip.h"

namespace engine {

Canvas* WidgetGeometry::CanvasOf(const GameObject* go) {
  // A dead or disabled canvas is passed over and the climb goes on to the parents.
  for (const GameObject* g = go; g; g = g->parent())
    for (Component* c : g->components())
      if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->alive() && canvas->enabled())
        return canvas;
  return nullptr;
}

bool WidgetGeometry::ScreenToLocal(const RectTransform* rt, Vector2 screen, Vector2* local) {
  if (!rt) return false;
  if (const Canvas* c = CanvasOf(rt->gameObject())) return c->ScreenToLocal(rt, screen, local);
  Affine2D m = rt->localToWorld();
  // A determinant near 0, as with a scale of 0 on one axis, has no usable inverse.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  if (local) *local = m.Inverse().Apply(screen);
  return true;
}

bool WidgetGeometry::Contains(const RectTransform* rt, Vector2 screen) {
  Vector2 local;
  return rt && ScreenToLocal(rt, screen, &local) && rt->rect().Contains(local);
}

Vector2 WidgetGeometry::ScreenCenter(const RectTransform* rt) {
  return UIClip::ScreenRect(rt).center();
}

}  // namespace engine
