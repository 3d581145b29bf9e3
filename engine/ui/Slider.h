#pragma once
// A value between minValue and maxValue set by dragging along a bar. `fillRect` (its parent
// is the fill area) is stretched from the start of the bar to the value, or, when it carries a
// Filled image, keeps its anchors and sets the image's fill amount; `handleRect` (its parent is
// the handle area) sits at the value. A press on the bar moves the value to the pointer at
// once; a press on the handle keeps the handle's grip point under the pointer; the value then
// follows the pointer from the first move (no drag threshold).

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  const char* typeName() const override { return "Slider"; }

  RectTransform* fillRect() const { return fillRect_.get(); }
  void SetFillRect(RectTransform* rt);
  RectTransform* handleRect() const { return handleRect_.get(); }
  void SetHandleRect(RectTransform* rt);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  int axis() const;
  bool reverseValue() const;

  float minValue() const { return minValue_; }
  void SetMinValue(float v);
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);

  float value() const;
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // The value as 0..1 between min and max (0 when they are equal).
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  UIEvent<float> onValueChanged;

  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

  void UpdateVisuals();

 private:
  void Set(float v, bool sendCallback);
  float ClampValue(float v) const;
  RectTransform* clickRect() const;
  void UpdateDrag(Vector2 screen);
  bool MayDrag() const { return IsActiveAndInteractable(); }

  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
  Direction direction_ = Direction::LeftToRight;
  float minValue_ = 0, maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Vector2 offset_;
};

}  // namespace engine
