#pragma once
// The press feel of a stack panel's button: a squash while pressed, a springy release and a
// slow idle breathing for ordinary buttons (BtnType NONE); quiet buttons (STATIC: close buttons
// and nodes named "S_…") neither squash nor breathe. The click sound plays on the click, and the
// button's action runs only when the release scaling ends: 0.2 s after the click for NONE,
// 0.01 s for STATIC. A press dragged off the button gets no click and so no action.
//
// Sits on the button's node next to its engine::Button; while that button is not interactable
// every handler and the breathing do nothing. The panel binding adds one per button and stores
// the panel's handler in `action`.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"
#include "foundation/GameTypes.h"

namespace engine {
class Button;
}

class BtnAnimationBase : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler,
                         public engine::IPointerExitHandler,
                         public engine::IPointerClickHandler {
 public:
  const char* typeName() const override { return "BtnAnimationBase"; }

  BtnType btnType = BtnType::NONE;
  // Length of the release scaling, and so the delay from the click to the action.
  float UpBtnTime = 0.2f;
  std::function<void()> action;
  bool isPointDown = false;
  bool isPointExit = false;
  // Long-press bookkeeping: recorded at every press, read by nothing in the game.
  float lastInvokeTime = 0;
  float interval = 0.1f;
  engine::UIEvent<> m_OnLongpress;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;

  // Sets the kind; NONE settles the scale at 1 in 0.05 s and then starts the breathing.
  void SetType(BtnType type);
  void SetAction(std::function<void()> callback) { action = std::move(callback); }
  // One breath (1 s squash, then 1.2 s stretch), repeating until the button is found not
  // interactable at the start of a breath.
  void ButtonPingpong();

  static constexpr float kNoneUpTime = 0.2f;
  static constexpr float kStaticUpTime = 0.01f;

 private:
  // The button on this node is interactable (a node without one counts as interactable).
  bool Interactable() const;
  // Scales back to 1 in UpBtnTime and then runs `then` (may be empty).
  void Release(std::function<void()> then);
  // A click's action waits for its release scaling; presses meanwhile are ignored.
  bool actionPending_ = false;
};
