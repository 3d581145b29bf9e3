/*
 * Moves a content rectangle inside a view by drag, inertia, spring or scrollbar, measuring both in
 * the view's space. UpdateBounds caches the two boxes, and the limits, the normalized position and
 * the scrollbar sizes are all worked out from that cache, so it has to be refreshed after a move.
 * Drag handlers place the content directly, while LateUpdate applies spring and inertia, samples
 * the drag velocity and reports changes against the previous frame's snapshot. Scrollbars feed
 * back through SetNormalized, with a flag blocking the echo while LateUpdate writes to them.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/WidgetGeometry.h"

namespace engine {
namespace {

float& On(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float On(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float MinOn(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float SizeOn(const Rect& r, int axis) {
  return axis == 0 ? r.width : r.height;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* rt) {
  content_ = rt;
  // Dropping the snapshot makes the next LateUpdate refresh the scrollbars and fire
  // onValueChanged, even if the new bounds equal the old ones.
  hasPrev_ = false;
}

void ScrollRect::SetViewport(RectTransform* rt) {
  viewport_ = rt;
  hasPrev_ = false;
}

// Null when there is no viewport and the object's transform isn't a RectTransform; UpdateBounds
// then leaves both boxes zero.
RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport_.get()) return v;
  return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void ScrollRect::LinkScrollbar(Ref<Scrollbar>& slot, int& listener, Scrollbar* s, int axis) {
  // The old bar's listener must go before the slot and id are overwritten, or that bar would keep
  // moving this content.
  if (Scrollbar* old = slot.get()) old->onValueChanged.RemoveListener(listener);
  listener = 0;
  slot = s;
  if (!s) return;
  // The lambda holds a Ref and tests it on each call instead of capturing a raw this.
  Ref<ScrollRect> self = this;
  listener = s->onValueChanged.AddListener([self, axis](float v) {
    ScrollRect* r = self.get();
    if (r && !r->updatingScrollbars_) r->SetNormalized(v, axis);
  });
  hasPrev_ = false;
}

void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  LinkScrollbar(horizontalScrollbar_, horizontalListener_, s, 0);
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  LinkScrollbar(verticalScrollbar_, verticalListener_, s, 1);
}

// Brings the canvas layout up to date before SetNormalized measures, since that can be called from
// code outside LateUpdate.
void ScrollRect::EnsureLayout() {
  if (RectTransform* v = viewRect())
    if (Canvas* c = WidgetGeometry::CanvasOf(v->gameObject())) c->UpdateRootLayout();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  RectTransform* c = content_.get();
  viewBounds_ = view ? view->rect() : Rect{};
  if (!view || !c) {
    contentBounds_ = {};
    return;
  }
  // Converting all four corners and taking their extremes gives an axis-aligned box in view space,
  // even for rotated or scaled content.
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Affine2D toView = view->worldToLocal();
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector3& w : corners) {
    Vector2 p = toView.Apply(w);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  Vector2 size{maxX - minX, maxY - minY};
  Vector2 center{(minX + maxX) / 2, (minY + maxY) / 2};
  // A content smaller than the view counts as the view's size, hanging from its pivot.
  Vector2 pivot = c->pivot();
  // Example: content spanning 0..60 in a 100 wide view has an excess of 40. With pivot 0 the
  // center moves from 30 to 50 and the box becomes 0..100, growing away from the pivot's side.
  float excessX = viewBounds_.width - size.x, excessY = viewBounds_.height - size.y;
  if (excessX > 0) {
    center.x -= excessX * (pivot.x - 0.5f);
    size.x = viewBounds_.width;
  }
  if (excessY > 0) {
    center.y -= excessY * (pivot.y - 0.5f);
    size.y = viewBounds_.height;
  }
  contentBounds_ = {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

// Returns the correction that brings the content back to its limits after a move by delta, zero
// when it is within them. With a view of 0..100 and content at -50..150, a delta of 70 puts the
// left edge at 20, so offset.x is -20. The left edge is tested first horizontally and the top edge
// first vertically.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType_ == MovementType::Unrestricted) return offset;
  float minX = contentBounds_.x + delta.x, maxX = contentBounds_.xMax() + delta.x;
  float minY = contentBounds_.y + delta.y, maxY = contentBounds_.yMax() + delta.y;
  if (horizontal_) {
    if (minX > viewBounds_.x)
      offset.x = viewBounds_.x - minX;
    else if (maxX < viewBounds_.xMax())
      offset.x = viewBounds_.xMax() - maxX;
  }
  if (vertical_) {
    if (maxY < viewBounds_.yMax())
      offset.y = viewBounds_.yMax() - maxY;
    else if (minY > viewBounds_.y)
      offset.y = viewBounds_.y - minY;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 now = c->anchoredPosition();
  // A frozen axis keeps its present coordinate, whatever the drag or the inertia computed for it.
  if (!horizontal_) p.x = now.x;
  if (!vertical_) p.y = now.y;
  if (p != now) {
    c->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

float ScrollRect::RubberDelta(float over, float viewSize) {
  if (viewSize <= 0) return 0;
  float s = over < 0 ? -1.0f : 1.0f;
  // Grows with the pull but stays below viewSize: an overstretch of 100 in a view of 100 gives (1
  // - 1/1.55) * 100, about 35.5. The result keeps the sign of over.
  return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * s;
}

float ScrollRect::SmoothDamp(float current, float target, float* velocity, float smoothTime,
                             float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * deltaTime;
  // Rational approximation of exp(-x), close at x = 1 (0.368) and still between 0 and 1 for large
  // steps, so a long frame can't blow up the spring.
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTo = target;
  target = current - change;
  float temp = (*velocity + omega * change) * deltaTime;
  *velocity = (*velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Passing the target ends the motion: the output snaps to it and the velocity becomes zero, so
  // there is no oscillation.
  if ((originalTo - current > 0) == (output > originalTo)) {
    output = originalTo;
    *velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0;
  }
  return output;
}

void ScrollRect::OnEnable() {
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // The spring and inertia wait while a drag is on, because OnDrag owns the position then. A zero
  // dt skips the step.
  if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
    Vector2 pos = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType_ == MovementType::Elastic && On(offset, axis) != 0) {
        float speed = On(velocity_, axis);
        float from = On(c->anchoredPosition(), axis);
        On(pos, axis) = SmoothDamp(from, from + On(offset, axis), &speed, elasticity_, dt);
        if (std::fabs(speed) < 1) speed = 0;
        On(velocity_, axis) = speed;
      } else if (inertia_) {
        float& v = On(velocity_, axis);
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second however many frames that took. Speeds under 1 are cut to
        // zero so the motion ends.
        v *= std::pow(decelerationRate_, dt);
        if (std::fabs(v) < 1) v = 0;
        On(pos, axis) += v * dt;
      } else {
        On(velocity_, axis) = 0;
      }
    }
    if (movementType_ == MovementType::Clamped) {
      // Corrects the planned position before it is applied, so clamped content isn't shown past
      // its end.
      offset = CalculateOffset(pos - c->anchoredPosition());
      pos += offset;
    }
    SetContentAnchoredPosition(pos);
  }
  if (dragging_ && inertia_ && dt > 0) {
    Vector2 now = (c->anchoredPosition() - prevPosition_) / dt;
    // Blends a tenfold dt share of the latest speed, 20% at dt = 0.02, so one jerky frame doesn't
    // decide the fling.
    velocity_ = Vector2::Lerp(velocity_, now, std::min(1.0f, dt * 10));
  }
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      c->anchoredPosition() != prevPosition_) {
    UpdateScrollbars(offset);
    // The snapshot is taken before the event, so a listener that moves the content is noticed on
    // the next LateUpdate.
    UpdatePrevData();
    onValueChanged.Invoke(normalizedPosition());
  }
}

void ScrollRect::UpdatePrevData() {
  RectTransform* c = content_.get();
  prevPosition_ = c ? c->anchoredPosition() : Vector2{};
  prevViewBounds_ = viewBounds_;
  prevContentBounds_ = contentBounds_;
  hasPrev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  updatingScrollbars_ = true;
  if (Scrollbar* h = horizontalScrollbar_.get()) {
    // Overstretch shrinks the handle: view 100, content 200 and an offset of 20 give 80/200 = 0.4
    // instead of 0.5.
    h->SetSize(contentBounds_.width > 0 ? mathf::Clamp01((viewBounds_.width - std::fabs(offset.x)) /
                                                         contentBounds_.width)
                                        : 1);
    h->SetValueWithoutNotify(NormalizedOn(0));
  }
  if (Scrollbar* v = verticalScrollbar_.get()) {
    v->SetSize(
        contentBounds_.height > 0
            ? mathf::Clamp01((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height)
            : 1);
    v->SetValueWithoutNotify(NormalizedOn(1));
  }
  updatingScrollbars_ = false;
}

// Share of the hidden length lying before the view: content 300 wide starting at -50 in a view of
// 0..100 gives 50/200 = 0.25. When nothing is hidden the division is avoided and the result is 0
// or 1.
float ScrollRect::NormalizedOn(int axis) const {
  float content = SizeOn(contentBounds_, axis), view = SizeOn(viewBounds_, axis);
  if (content <= view || mathf::Approximately(content, view))
    return MinOn(viewBounds_, axis) > MinOn(contentBounds_, axis) ? 1.0f : 0.0f;
  return (MinOn(viewBounds_, axis) - MinOn(contentBounds_, axis)) / (content - view);
}

Vector2 ScrollRect::normalizedPosition() const {
  return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
}

float ScrollRect::horizontalNormalizedPosition() const {
  // The cached boxes are refreshed even from a const getter, so a position changed since the last
  // LateUpdate is read correctly.
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return NormalizedOn(0);
}

float ScrollRect::verticalNormalizedPosition() const {
  const_cast<ScrollRect*>(this)->UpdateBounds();
  return NormalizedOn(1);
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  SetNormalized(p.x, 0);
  SetNormalized(p.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
  SetNormalized(v, 0);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
  SetNormalized(v, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c || std::isnan(value)) return;
  EnsureLayout();
  UpdateBounds();
  float hidden = SizeOn(contentBounds_, axis) - SizeOn(viewBounds_, axis);
  // Inverse of NormalizedOn: 0.25 with 200 hidden puts the content's start 50 before the view's.
  float contentMin = MinOn(viewBounds_, axis) - value * hidden;
  float move = contentMin - MinOn(contentBounds_, axis);
  if (std::fabs(move) > 0.01f) {
    Vector2 p = c->anchoredPosition();
    On(p, axis) += move;
    c->SetAnchoredPosition(p);
    // Leftover speed would carry the content away from the requested position.
    On(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!isActiveAndEnabled() || !content_.get()) return;
  UpdateBounds();
  Vector2 local;
  // On a failed conversion dragging_ isn't set here, so OnDrag doesn't run on a missing start
  // point.
  if (!WidgetGeometry::ScreenToLocal(viewRect(), e.position, &local)) return;
  pointerStartLocal_ = local;
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content_.get();
  if (!dragging_ || !c || !isActiveAndEnabled()) return;
  Vector2 local;
  if (!WidgetGeometry::ScreenToLocal(viewRect(), e.position, &local)) return;
  UpdateBounds();
  // Measured from the start of the drag, not from the last event, so the rubber band's resistance
  // isn't applied on top of itself.
  Vector2 pos = contentStartPosition_ + (local - pointerStartLocal_);
  // CalculateOffset wants a delta from the cached bounds, which is why they are refreshed just
  // above.
  Vector2 offset = CalculateOffset(pos - c->anchoredPosition());
  pos += offset;
  if (movementType_ == MovementType::Elastic) {
    if (offset.x != 0) pos.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) pos.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  // velocity_ is kept, and the next LateUpdate continues from it with the spring or inertia.
  dragging_ = false;
}

}  // namespace engine
