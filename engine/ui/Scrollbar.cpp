/*
 * Turns a value in 0..1 into the handle's anchors within its parent, and turns presses and drags
 * back into a value. Value changes go through Set, which clamps, redraws and optionally notifies.
 * A press beside the handle steps the value at once and then each frame from Update, until release
 * or a drag takes over.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine {

void Scrollbar::SetHandleRect(RectTransform* rt) {
  handleRect_ = rt;
  UpdateVisuals();
}

void Scrollbar::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

int Scrollbar::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::reverseValue() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// value_ keeps the unrounded number and steps apply on reading: with 5 steps, 0.3 becomes
// round(1.2)/4 = 0.25.
float Scrollbar::value() const {
  float v = value_;
  if (numberOfSteps_ > 1) v = std::round(v * float(numberOfSteps_ - 1)) / float(numberOfSteps_ - 1);
  return v;
}

void Scrollbar::SetValue(float v) {
  Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Scrollbar::Set(float v, bool sendCallback) {
  if (std::isnan(v)) return;
  float before = value();
  value_ = mathf::Clamp01(v);
  float now = value();
  // Compares rounded values, so going from 0.3 to 0.35 with 5 steps stores the new number but
  // neither redraws nor notifies.
  if (before == now) return;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(now);
}

void Scrollbar::SetSize(float s) {
  if (std::isnan(s)) return;
  size_ = mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int n) {
  // Both 0 and 1 leave the value continuous, since value() rounds only above 1.
  numberOfSteps_ = n < 0 ? 0 : (n > 11 ? 11 : n);
  Set(value_, true);
  UpdateVisuals();
}

RectTransform* Scrollbar::containerRect() const {
  RectTransform* h = handleRect_.get();
  return h ? h->parentRectTransform() : nullptr;
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handleRect_.get();
  if (!h || !containerRect()) return;
  Vector2 min{0, 0}, max{1, 1};
  // The handle travels over what its size leaves free: size 0.2 and value 0.5 give a movement of
  // 0.4 and anchors 0.4..0.6. Reversed directions measure the same movement from the far end.
  float movement = mathf::Clamp01(value()) * (1 - size_);
  float lo = reverseValue() ? 1 - movement - size_ : movement;
  float hi = reverseValue() ? 1 - movement : movement + size_;
  if (axis() == 0) {
    min.x = lo;
    max.x = hi;
  } else {
    min.y = lo;
    max.y = hi;
  }
  if (h->anchorMin() != min || h->anchorMax() != max) h->SetAnchors(min, max);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  Set(value_, false);
  // Needed besides Set, which returns before redrawing when the value hasn't changed.
  UpdateVisuals();
}

void Scrollbar::Update() {
  Selectable::Update();
  if (!downNotDragging_) return;
  if (!EventSystem::pointerPressed() || !MayDrag()) {
    downNotDragging_ = false;
    return;
  }
  // OnPointerDown already stepped in the press frame, so repeats start on a later one.
  if (Time::frameCount() != pressFrame_) ClickStep(EventSystem::pointer().position);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  if (!MayDrag()) return;
  Selectable::OnPointerDown(e);
  downNotDragging_ = true;
  pressFrame_ = Time::frameCount();
  ClickStep(e.position);
}

void Scrollbar::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  downNotDragging_ = false;
}

void Scrollbar::ClickStep(Vector2 screen) {
  RectTransform* h = handleRect_.get();
  // A held press stops stepping once the handle is under the pointer.
  if (!h || WidgetGeometry::Contains(h, screen)) return;
  Vector2 local;
  if (!WidgetGeometry::ScreenToLocal(h, screen, &local)) return;
  Rect r = h->rect();
  float coord = axis() == 0 ? local.x : local.y;
  float lo = axis() == 0 ? r.x : r.y;
  // One step is 1/(n-1), so 0.25 for 5 steps; a continuous bar moves by its handle's size.
  float step = numberOfSteps_ > 1 ? 1.0f / float(numberOfSteps_ - 1) : size_;
  if (step <= 0) return;
  float change = coord < lo ? -step : step;
  SetValue(value_ + (reverseValue() ? -change : change));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Ends the repeat stepping so that Update doesn't compete with the drag.
  downNotDragging_ = false;
  if (!MayDrag() || !containerRect()) return;
  offset_ = {};
  RectTransform* h = handleRect_.get();
  if (h && WidgetGeometry::Contains(h, e.pressPosition)) {
    Vector2 local;
    if (WidgetGeometry::ScreenToLocal(h, e.pressPosition, &local))
      offset_ = local - h->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  downNotDragging_ = false;
  if (!MayDrag() || !containerRect()) return;
  UpdateDrag(e.position);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

void Scrollbar::UpdateDrag(Vector2 screen) {
  RectTransform* container = containerRect();
  RectTransform* h = handleRect_.get();
  if (!container || !h) return;
  Vector2 local;
  if (!WidgetGeometry::ScreenToLocal(container, screen, &local)) return;
  Rect area = container->rect();
  // The handle's lower corner, relative to the area's, when its centre is under the pointer.
  // (The handle's span of the area, without its own size delta.)
  Vector2 span = h->size() - h->sizeDelta();
  Vector2 corner = local - offset_ - Vector2{area.x, area.y} - span * 0.5f;
  float parentSize = axis() == 0 ? area.width : area.height;
  float remaining = parentSize * (1 - size_);
  // A handle filling the area has no travel, and the division below would fail.
  if (remaining <= 0) return;
  float c = axis() == 0 ? corner.x : corner.y;
  // With an area of 200 and size 0.25 the travel is 150, so a corner at 75 gives 0.5.
  float v = mathf::Clamp01(c / remaining);
  SetValue(reverseValue() ? 1 - v : v);
}

}  // namespace engine
