#pragma once
// A scroll view: the pointer drags `content` inside `viewport` (the scroll rect's own
// rectangle when no viewport is set), horizontally and/or vertically.
//
// Bounds are compared in the viewport's space. A content smaller than the viewport counts as
// the viewport's size, placed by the content's pivot. Movement types:
//   Unrestricted  the content goes anywhere;
//   Elastic       it may be pulled past an end (with growing resistance) and springs back
//                 when let go, over about `elasticity` seconds;
//   Clamped       it stops at the ends.
// With `inertia`, the content keeps the velocity of the drag when it is let go and slows down
// by `decelerationRate` per second (the velocity after one second is that share of it).
// Everything runs in LateUpdate on unscaled time, so a fling behaves the same headless.
//
// Linked scrollbars show the position (value) and the visible share (size), and move the
// content when dragged. onValueChanged reports normalizedPosition whenever the content or the
// bounds moved. Switching `vertical` (or `horizontal`) off freezes that axis at once, a drag
// in progress included.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  const char* typeName() const override { return "ScrollRect"; }

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* rt);
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* rt);
  // The viewport, or the scroll rect's own rectangle.
  RectTransform* viewRect() const;

  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float r) { decelerationRate_ = r; }
  float scrollSensitivity() const { return scrollSensitivity_; }
  void SetScrollSensitivity(float s) { scrollSensitivity_ = s; }

  Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
  void SetVerticalScrollbar(Scrollbar* s);

  // Reference units a second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {}; }
  bool dragging() const { return dragging_; }

  // 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);

  UIEvent<Vector2> onValueChanged;

  // Recomputes the bounds (after changing the content's size in code).
  void UpdateBounds();
  Rect viewBounds() const { return viewBounds_; }
  Rect contentBounds() const { return contentBounds_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // The pull left of an overstretch `over` in a view of `viewSize` (the rubber band).
  static float RubberDelta(float over, float viewSize);
  // Moves `current` toward `target` like a critically damped spring (the elastic return).
  static float SmoothDamp(float current, float target, float* velocity, float smoothTime,
                          float deltaTime);

 private:
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void SetNormalized(float value, int axis);
  float NormalizedOn(int axis) const;
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();
  void EnsureLayout();
  void LinkScrollbar(Ref<Scrollbar>& slot, int& listener, Scrollbar* s, int axis);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  float scrollSensitivity_ = 1;
  Ref<Scrollbar> horizontalScrollbar_, verticalScrollbar_;
  int horizontalListener_ = 0, verticalListener_ = 0;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Rect viewBounds_, contentBounds_;
  Rect prevViewBounds_, prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  bool updatingScrollbars_ = false;
};

}  // namespace engine
