#pragma once
// One finger on the screen, as Input reports it for the frame. Positions are screen pixels,
// origin bottom left, y up.

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase {
  Began,       // the finger went down this frame
  Moved,       // it moved since the last frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame
  Canceled,    // the system took it away this frame (focus lost)
};

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace engine
