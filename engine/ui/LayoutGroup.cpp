#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const {
  return gameObject() ? RectTransform::Of(gameObject()->transform()) : nullptr;
}

void LayoutGroup::CollectChildren() {
  rectChildren_.clear();
  if (!gameObject()) return;
  for (GameObject* child : gameObject()->children()) {
    if (!child->alive() || !child->activeInHierarchy()) continue;
    RectTransform* rt = RectTransform::Of(child->transform());
    if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  CollectChildren();
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? TextAnchorX(childAlignment_) : TextAnchorYFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->size().x : rt->size().y) : 0;
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  if (!child) return;
  Vector2 size = child->size();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? size.x : size.y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  Vector2 amin = child->anchorMin(), amax = child->anchorMax();
  Vector2 delta = child->sizeDelta(), anchored = child->anchoredPosition();
  Vector2 pivot = child->pivot();
  if (axis == 0) {
    amin.x = amax.x = 0;
    delta.x = size;
    anchored.x = pos + size * pivot.x;
  } else {
    amin.y = amax.y = 1;
    delta.y = size;
    anchored.y = -pos - size * (1 - pivot.y);
  }
  child->SetAnchors(amin, amax);
  child->SetSizeDelta(delta);
  child->SetAnchoredPosition(anchored);
}

}  // namespace engine
