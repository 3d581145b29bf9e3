#pragma once
// Base of the layout groups: sizes and places the active children of its object (those with a
// RectTransform that do not ignore layout) inside the object's rectangle less the padding.
//
// A placed child gets its anchors on the driven axis set to the parent's left (x) or top (y)
// edge, its size along the axis in its size delta and its offset from that edge in its
// anchored position, so it stays put between layout runs. A group is also an ILayoutElement:
// its minimum and preferred sizes are its padding plus what its children need, so groups nest
// and a ContentSizeFitter can fit an object to its group.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  RectOffset padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  RectTransform* rectTransform() const;
  // The children this group lays out, as of the last CalculateLayoutInputHorizontal.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

  // ILayoutElement: the sizes computed by the last CalculateLayoutInput… calls.
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }
  // Gathers the children; subclasses then compute the horizontal sizes.
  void CalculateLayoutInputHorizontal() override;

 protected:
  void CollectChildren();
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  float totalMinSize(int axis) const { return totalMin_[axis]; }
  float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // 0, 0.5 or 1: where the children sit along an axis (y measured from the top).
  float GetAlignmentOnAxis(int axis) const;
  // Offset from the left / top edge at which content of `requiredSpaceWithoutPadding` starts.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child `pos` from the left (axis 0) or top (axis 1) edge, keeping its size or
  // giving it `size`.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;

 private:
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
