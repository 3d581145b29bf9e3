#pragma once
// A rectangle of `size` local units centred on the collider's offset; it rotates and scales
// with the object.

#include <cstdint>

#include "engine/input/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  const char* typeName() const override { return "BoxCollider2D"; }

  Vector2 size() const { return size_; }
  void SetSize(Vector2 s) { size_ = s; }

  bool OverlapPoint(Vector2 worldPoint) const override;

 private:
  Vector2 size_{1, 1};
  // The inverse of the world matrix last worked out, kept while the transform and its
  // version (which every change to it or to any parent, or a move to another parent, renews)
  // stay the same: a board's pieces are asked about many times between their moves.
  mutable const Transform* seenTransform_ = nullptr;
  mutable uint64_t seenVersion_ = 0;
  mutable uint64_t seenClock_ = 0;  // Transform::changeClock() when last checked
  mutable bool seenFlat_ = false;
  mutable Affine2D seenInverse_;
};

}  // namespace engine
