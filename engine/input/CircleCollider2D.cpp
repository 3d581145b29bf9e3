/*
 * Hit-tests a circle in world space, working out centre and radius afresh on each call.
 */
#include "engine/input/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

Vector2 CircleCollider2D::worldCenter() const {
  const Transform* t = transform();
  return t ? t->localToWorld().Apply(offset()) : offset();
}

float CircleCollider2D::worldRadius() const {
  const Transform* t = transform();
  if (!t) return std::fabs(radius_);
  Vector3 s = t->lossyScale();
  // Signs are dropped: radius 0.5 at scale (-3, 2) gives 1.5.
  return std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
  float r = worldRadius();
  // Without this, kEdge would let a circle of zero size still be hit at its centre.
  if (r <= 0) return false;
  Vector2 d = worldPoint - worldCenter();
  constexpr float kEdge = 1e-4f;
  return d.x * d.x + d.y * d.y <= (r + kEdge) * (r + kEdge);
}

}  // namespace engine
