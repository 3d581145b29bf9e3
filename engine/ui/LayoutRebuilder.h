#pragma once
// Runs layout over a tree of rectangles: anchors first (every RectTransform against its
// parent, top-down), then the layout controllers of active objects in two passes, widths then
// heights (see LayoutElement.h). Canvases run it over their tree every frame before drawing;
// code that needs the result at once (reading sizes just after adding children) can call it.

#include <vector>

namespace engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);

  // Internal: lays `root`'s subtree out against its parent, collecting the active objects that
  // carry layout controllers (pre-order); then the controller passes over them.
  static void UpdateAnchors(RectTransform* root, std::vector<GameObject*>* controllers);
  static void RunControllers(const std::vector<GameObject*>& controllers);
};

}  // namespace engine
