#pragma once
// The sizes an object asks of layouts, from the ILayoutElement components on it (see
// LayoutElement.h): minimum, preferred (at least the minimum) and flexible, along axis 0
// (width) or 1 (height).

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform* rt, int axis);
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetFlexibleSize(const RectTransform* rt, int axis);
  // Whether a layout group leaves the object alone (an enabled ILayoutIgnorer says so).
  static bool IgnoresLayout(const RectTransform* rt);
};

}  // namespace engine
