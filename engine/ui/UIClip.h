#pragma once
// Clipping by Mask and RectMask2D, shared by drawing and pointer queries so both agree: a mask
// clips the children of its object (not the object itself) to the screen-space bounds of the
// object's rectangle; nested masks intersect.

#include <optional>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class RectTransform;

class UIClip {
 public:
  // The screen-pixel bounds of a rectangle, through its canvas (screen pixels = world units
  // for a rectangle outside any canvas).
  static Rect ScreenRect(const RectTransform* rt);
  // Whether `object` carries an enabled Mask or RectMask2D.
  static bool IsMask(const GameObject* object);
  // The clip rectangle that the masks above `object` put on it; nothing when none does. An
  // empty rectangle (width or height 0) clips everything.
  static std::optional<Rect> ClipFor(const GameObject* object);
  // Whether a screen point is cut away from `object` by a mask above it.
  static bool IsClippedOut(const GameObject* object, Vector2 screenPoint);

  // Intersection of two rectangles (empty, at the overlap's corner, when they do not meet).
  static Rect Intersect(const Rect& a, const Rect& b);
};

// Shorthand for the event system and widgets.
inline bool IsClippedOut(const GameObject* object, Vector2 screenPoint) {
  return UIClip::IsClippedOut(object, screenPoint);
}

}  // namespace engine
