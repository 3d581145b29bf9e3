#pragma once
// A circle of `radius` local units around the collider's offset. The radius scales with the
// larger of the object's two world scale axes, so the shape stays round.

#include "engine/input/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  const char* typeName() const override { return "CircleCollider2D"; }

  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  // World-space centre and radius.
  Vector2 worldCenter() const;
  float worldRadius() const;

  bool OverlapPoint(Vector2 worldPoint) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
