#pragma once
// A row or a column of children with spacing between them.
//
// Along the main axis the children follow each other from the left (row) or the top (column):
// each gets its preferred size (its current size when the group does not control that axis),
// lerped down towards its minimum when space is short; space left over goes to flexible
// children (forced expansion makes every child flexible), and when nobody is flexible the
// whole run is aligned by childAlignment. Across, each child fills the inner size (controlled
// and flexible or forced), or keeps its size and is aligned in it.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  bool childForceExpandWidth() const { return forceExpand_[0]; }
  bool childForceExpandHeight() const { return forceExpand_[1]; }
  void SetChildForceExpandWidth(bool on) { forceExpand_[0] = on; }
  void SetChildForceExpandHeight(bool on) { forceExpand_[1] = on; }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  void SetChildControlWidth(bool on) { control_[0] = on; }
  void SetChildControlHeight(bool on) { control_[1] = on; }

 protected:
  // Computes the group's sizes along `axis`; `isVertical` says which kind of group this is.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, float* min, float* preferred,
                     float* flexible) const;
  float spacing_ = 0;
  bool forceExpand_[2] = {true, true};
  bool control_[2] = {false, false};
};

}  // namespace engine
