#pragma once
// The scene side of the panel stack: every scene that shows stack panels has a root object
// "Canvas" (an overlay canvas over the screen) with a direct child "Mask", the shared dimming
// mask behind the panels. Scene builders call Create, or AddMask on a canvas they built
// themselves. Panels are created under the canvas when they open, after the mask, so they draw
// on top of it.
//
// The mask is a full-screen dark image that takes the pointer (taps do not reach the scene
// behind an open panel), with a canvas group for its fades; it starts hidden. Content added to
// the canvas after the mask draws above it: build the scene's own content first and then call
// AddMask, or keep that content on a canvas of its own.

#include "engine/core/Math.h"

namespace engine {
class Canvas;
class GameObject;
class Transform;
}  // namespace engine

class PanelCanvas {
 public:
  static constexpr const char* kCanvasName = "Canvas";
  static constexpr const char* kMaskName = "Mask";
  static constexpr engine::Color kMaskColor{0, 0, 0, 0.7f};

  // A root object "Canvas" with an overlay canvas and its hidden "Mask" (for scenes whose own
  // content lives on other canvases).
  static engine::Canvas* Create(int sortingOrder = 0);
  // Adds the hidden "Mask" as the last child of `canvas` and returns it.
  static engine::GameObject* AddMask(engine::Transform* canvas);
};
