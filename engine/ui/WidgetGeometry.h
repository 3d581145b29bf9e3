#pragma once
// Screen points against rectangles, through the canvas a rectangle belongs to: what the
// widgets need to follow the pointer.

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct WidgetGeometry {
  // The nearest enabled canvas up from `go` (itself included), or null.
  static Canvas* CanvasOf(const GameObject* go);
  // The screen point in `rt`'s local space (reference units around its pivot). False when the
  // rectangle is degenerate (scale 0). Outside any canvas, screen pixels are world units.
  static bool ScreenToLocal(const RectTransform* rt, Vector2 screen, Vector2* local);
  // Whether the screen point lies inside the rectangle.
  static bool Contains(const RectTransform* rt, Vector2 screen);
  // The centre of the rectangle on screen.
  static Vector2 ScreenCenter(const RectTransform* rt);
};

}  // namespace engine
