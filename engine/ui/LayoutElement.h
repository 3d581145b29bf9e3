#pragma once
// Layout interfaces, and LayoutElement, the component that overrides an object's sizes.
//
// Layout runs in two passes per canvas tree every frame before drawing (and before pointer
// events): first the widths, then the heights. In each pass, every layout group computes its
// sizes from its children (children first), then, parents first, size fitters set their own
// object's size and layout groups size and place their children. So a height may depend on the
// width just set (wrapped text).
//
// Sizes are in reference units. A size of -1 means "not given": another element on the same
// object may give it, else it counts as 0.

#include "engine/core/Component.h"

namespace engine {

// What a component says about the size it wants. Components that are ILayoutElements and
// sit on the children of a layout group (or on an object with a ContentSizeFitter) are asked
// for their sizes; the values must be correct whenever they are asked (compute on demand or
// keep them current), since other passes may ask outside a layout run.
struct ILayoutElement {
  virtual ~ILayoutElement() = default;
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const = 0;
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const = 0;
  virtual float flexibleHeight() const { return -1; }
  // Among several elements on one object the highest priority that gives a value wins; on a
  // tie, the largest value.
  virtual int layoutPriority() const { return 0; }
  // Called at the start of each pass, children before parents (layout groups gather their
  // children's sizes here).
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
};

// Children that layout groups leave alone.
struct ILayoutIgnorer {
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

// Sets sizes and positions of rectangles (layout groups: the children; self controllers such
// as ContentSizeFitter: their own object). Self controllers of an object run before its other
// controllers.
struct ILayoutController {
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
struct ILayoutSelfController : ILayoutController {};

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
 public:
  const char* typeName() const override { return "LayoutElement"; }

  bool ignoreLayout() const override { return ignoreLayout_; }
  void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
  float minWidth() const override { return minWidth_; }
  float preferredWidth() const override { return preferredWidth_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return layoutPriority_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  void SetMinHeight(float v) { minHeight_ = v; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  void SetLayoutPriority(int p) { layoutPriority_ = p; }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
  float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
  int layoutPriority_ = 1;
};

}  // namespace engine
