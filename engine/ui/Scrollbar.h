#pragma once
// A bar with a handle that slides along it: `value` (0..1) places the handle, `size` (0..1)
// is the handle's share of the bar. The handle's parent is the sliding area; the scrollbar
// sets the handle's anchors, so its rectangle spans size of the area at value.
//
// The pointer drags the handle (from the first move; no drag threshold); a press on the bar
// beside the handle steps the value by `size` toward the pointer, again every frame while held,
// until the handle reaches the pointer. With `numberOfSteps` above 1 the value snaps to that
// many evenly spaced values.

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  const char* typeName() const override { return "Scrollbar"; }

  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* rt);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  // 0 or 1: the axis the handle moves along.
  int axis() const;
  bool reverseValue() const;

  // The value, snapped to the steps when there are steps.
  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float size() const { return size_; }
  void SetSize(float s);
  int numberOfSteps() const { return numberOfSteps_; }
  void SetNumberOfSteps(int n);
  UIEvent<float> onValueChanged;

  void OnEnable() override;
  void Update() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

  // Lays the handle out for the current value and size.
  void UpdateVisuals();

 private:
  void Set(float v, bool sendCallback);
  RectTransform* containerRect() const;
  void UpdateDrag(Vector2 screen);
  void ClickStep(Vector2 screen);
  bool MayDrag() const { return IsActiveAndInteractable(); }

  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int numberOfSteps_ = 0;
  Vector2 offset_;
  bool downNotDragging_ = false;
  int pressFrame_ = -1;
};

}  // namespace engine
