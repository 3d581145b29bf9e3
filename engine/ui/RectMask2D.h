#pragma once
// Clips the children of its object to the object's rectangle (axis-aligned on screen), without
// needing a graphic. Pointer events outside the rectangle miss the clipped children (UIClip).

#include "engine/core/Component.h"

namespace engine {

class RectMask2D : public Component {
 public:
  const char* typeName() const override { return "RectMask2D"; }
};

}  // namespace engine
