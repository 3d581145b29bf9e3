#include "engine/input/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
  const Transform* t = transform();
  if (!t) return false;
  // No transform has changed since the last look, or none above this box has.
  const uint64_t clock = Transform::changeClock();
  if (t != seenTransform_ || (clock != seenClock_ && t->version() != seenVersion_)) {
    Affine2D m = t->localToWorld();
    // A zero scale squashes the box to nothing.
    seenFlat_ = std::fabs(m.a * m.d - m.b * m.c) < 1e-12f;
    if (!seenFlat_) seenInverse_ = m.Inverse();
    seenTransform_ = t;
    seenVersion_ = t->version();
  }
  seenClock_ = clock;
  if (seenFlat_) return false;
  Vector2 local = seenInverse_.Apply(worldPoint) - offset();
  constexpr float kEdge = 1e-4f;  // points on an edge count, despite rounding
  return std::fabs(local.x) <= std::fabs(size_.x) * 0.5f + kEdge &&
         std::fabs(local.y) <= std::fabs(size_.y) * 0.5f + kEdge;
}

}  // namespace engine
