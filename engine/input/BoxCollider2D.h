#pragma once
// A rectangle of `size` local units centred on the collider's offset; it rotates and scales
// with the object.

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
};

}  // namespace engine
