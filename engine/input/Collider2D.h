#pragma once
// Base of the 2D colliders that point queries (Physics2D) look at. Shapes live in the object's
// local space, moved by `offset`, and follow the transform's position, rotation and scale.
// Only colliders that are enabled on active objects are found.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  // Shape centre relative to the object's pivot, in local units.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o) { offset_ = o; }
  // Kept for the game's use; point queries find triggers as well.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool t) { isTrigger_ = t; }

  // Whether the world point lies inside the shape (edges count as inside). Ignores whether the
  // collider is enabled.
  virtual bool OverlapPoint(Vector2 worldPoint) const = 0;

  // Every live collider, in no particular order.
  static const std::vector<Collider2D*>& All();

 private:
  Vector2 offset_;
  bool isTrigger_ = false;
  size_t allIndex_ = 0;
};

}  // namespace engine
