/*
 * Turns a pointer position into a value and the value into anchors for the fill and the handle.
 * Value changes from setters and drags pass through Set, which clamps, stores, lays out and then
 * notifies. A press stores the grip in offset_, and UpdateDrag subtracts it on the moves that
 * follow.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine {

void Slider::SetFillRect(RectTransform* rt) {
  fillRect_ = rt;
  UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rt) {
  handleRect_ = rt;
  UpdateVisuals();
}

void Slider::SetDirection(Direction d) {
  direction_ = d;
  UpdateVisuals();
}

int Slider::axis() const {
  return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reverseValue() const {
  return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

// Set skips the layout when the value stays the same, yet its place may move: 5 in 0..10 sits at
// 0.5, and with a minimum of 4 at about 0.17. Hence the separate UpdateVisuals.
void Slider::SetMinValue(float v) {
  if (std::isnan(v)) return;
  minValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (std::isnan(v)) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

// The ends may be given in either order. For a range of 10..0 the clamp uses 0..10, while
// normalizedValue runs downward: 8 gives 0.2.
float Slider::ClampValue(float v) const {
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float c = mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) c = std::round(c);
  return c;
}

float Slider::value() const {
  return wholeNumbers_ ? std::round(value_) : value_;
}
void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

void Slider::Set(float v, bool sendCallback) {
  if (std::isnan(v)) return;
  float now = ClampValue(v);
  // Also ends the recursion when a callback sets the value it was just given.
  if (now == value_) return;
  value_ = now;
  UpdateVisuals();
  if (sendCallback) onValueChanged.Invoke(now);
}

float Slider::normalizedValue() const {
  if (mathf::Approximately(minValue_, maxValue_)) return 0;
  return mathf::Clamp01((value() - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float v) {
  SetValue(mathf::Lerp(minValue_, maxValue_, mathf::Clamp01(v)));
}

// Right to left with n = 0.3, the fill spans 0.7..1 and the handle sits at 0.7. A Filled image
// gets n itself, not reversed.
void Slider::UpdateVisuals() {
  float n = normalizedValue();
  float at = reverseValue() ? 1 - n : n;
  if (RectTransform* fill = fillRect_.get(); fill && fill->parentRectTransform()) {
    auto* image = fill->gameObject()->GetComponent<Image>();
    if (image && image->type() == Image::Type::Filled) {
      image->SetFillAmount(n);
    } else {
      Vector2 min{0, 0}, max{1, 1};
      if (reverseValue()) {
        (axis() == 0 ? min.x : min.y) = 1 - n;
      } else {
        (axis() == 0 ? max.x : max.y) = n;
      }
      if (fill->anchorMin() != min || fill->anchorMax() != max) fill->SetAnchors(min, max);
    }
  }
  if (RectTransform* h = handleRect_.get(); h && h->parentRectTransform()) {
    Vector2 min{0, 0}, max{1, 1};
    (axis() == 0 ? min.x : min.y) = at;
    (axis() == 0 ? max.x : max.y) = at;
    if (h->anchorMin() != min || h->anchorMax() != max) h->SetAnchors(min, max);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Clamps without notifying listeners.
  value_ = ClampValue(value_);
  UpdateVisuals();
}

RectTransform* Slider::clickRect() const {
  if (RectTransform* h = handleRect_.get(); h && h->parentRectTransform())
    return h->parentRectTransform();
  if (RectTransform* f = fillRect_.get(); f && f->parentRectTransform())
    return f->parentRectTransform();
  return nullptr;
}

void Slider::UpdateDrag(Vector2 screen) {
  RectTransform* area = clickRect();
  if (!area) return;
  Rect r = area->rect();
  float extent = axis() == 0 ? r.width : r.height;
  if (extent <= 0) return;
  Vector2 local;
  if (!WidgetGeometry::ScreenToLocal(area, screen, &local)) return;
  // Measures from the area's lower or left edge. With r.x = -100, width 200 and no grip offset, a
  // local x of -40 is 60 along, so 0.3, or 0.7 when reversed.
  local = local - Vector2{r.x, r.y} - offset_;
  float v = mathf::Clamp01((axis() == 0 ? local.x : local.y) / extent);
  SetNormalizedValue(reverseValue() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag()) return;
  Selectable::OnPointerDown(e);
  // Cleared before either branch, so that a press on the bar does not use the grip of an earlier
  // one. A press on the handle leaves the value alone until the pointer drags.
  offset_ = {};
  RectTransform* h = handleRect_.get();
  if (h && clickRect() == h->parentRectTransform() && WidgetGeometry::Contains(h, e.position)) {
    Vector2 local;
    if (WidgetGeometry::ScreenToLocal(h, e.position, &local)) offset_ = local;
  } else {
    UpdateDrag(e.position);
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (MayDrag()) UpdateDrag(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

}  // namespace engine
