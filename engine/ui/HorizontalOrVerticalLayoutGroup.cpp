/*
 * Measures a run of children and then places them, with one pair of methods serving rows and
 * columns on either axis. CalcAlongAxis adds up minimum, preferred and flexible totals and records
 * them through SetLayoutInputForAxis. SetChildrenAlongAxis reads those totals back to share out
 * the real size, so it needs the measuring pass for the same axis first. Both take child sizes
 * from GetChildSizes, which keeps the two passes in agreement.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float* min,
                                                    float* preferred, float* flexible) const {
  if (control_[axis]) {
    *min = LayoutUtility::GetMinSize(child, axis);
    *preferred = LayoutUtility::GetPreferredSize(child, axis);
    *flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // An uncontrolled child has no range: minimum and preferred are both its current size, so the
    // lerp in SetChildrenAlongAxis cannot shrink it.
    Vector2 size = child->size();
    *min = *preferred = axis == 0 ? size.x : size.y;
    *flexible = 0;
  }
  if (forceExpand_[axis]) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when the axis runs across the children: a row (isVertical false) on axis 1, or a column
  // on axis 0.
  bool across = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, &min, &preferred, &flexible);
    if (across) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds one spacing per child, but gaps exist only between children. With padding 10,
  // spacing 5 and three minimums of 20 the sum is 85, and 80 after this step.
  if (!across && !rectChildren_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = axis == 0 ? rt->size().x : rt->size().y;
  bool control = control_[axis];
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  float padding = axis == 0 ? padding_.horizontal() : padding_.vertical();

  if (across) {
    float inner = size - padding;
    for (RectTransform* child : rectChildren_) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, &min, &preferred, &flexible);
      // With size 100, padding 20 and a child of minimum 30 and preferred 50, this gives 50, or 80
      // if the child is flexible.
      float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
      float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float current = axis == 0 ? child->size().x : child->size().y;
        SetChildAlongAxis(child, axis, start + (required - current) * alignment);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding_.left : padding_.top;
  float flexibleMultiplier = 0;
  float surplus = size - totalPreferredSize(axis);
  if (surplus > 0) {
    // Without flexible children the whole run shifts by alignment. Otherwise each flexible unit
    // earns an equal share: a surplus of 100 over a total of 2 gives 50 per unit.
    if (totalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, totalPreferredSize(axis) - padding);
    else
      flexibleMultiplier = surplus / totalFlexibleSize(axis);
  }
  float minMaxLerp = 0;
  // Equal totals would divide by zero. With size 150 between totals of 100 and 200 the factor is
  // 0.5, so a child of 40 to 80 gets 60.
  if (totalMinSize(axis) != totalPreferredSize(axis))
    minMaxLerp = mathf::Clamp01((size - totalMinSize(axis)) /
                                (totalPreferredSize(axis) - totalMinSize(axis)));
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, &min, &preferred, &flexible);
    float childSize = mathf::Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      // The child keeps its size and is only aligned inside the slot computed for it, while pos
      // still advances by the full slot.
      float current = axis == 0 ? child->size().x : child->size().y;
      SetChildAlongAxis(child, axis, pos + (childSize - current) * alignment);
    }
    pos += childSize + spacing_;
  }
}

}  // namespace engine
