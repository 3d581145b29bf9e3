#include "engine/input/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Transform* t = transform();
  if (!t) return false;
  Affine2D m = t->localToWorld();
  // A zero scale squashes the box to nothing.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
  Vector2 local = m.Inverse().Apply(worldPoint) - offset();
  constexpr float kEdge = 1e-4f;  // points on an edge count, despite rounding
  return std::fabs(local.x) <= std::fabs(size_.x) * 0.5f + kEdge &&
         std::fabs(local.y) <= std::fabs(size_.y) * 0.5f + kEdge;
}

}  // namespace engine
