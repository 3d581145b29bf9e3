/*
 * Lets one inbox row be received: a click starts a delayed routine that destroys the row and then
 * reports to the open inbox, trying the pop-up before the stack panel.
 */
#include "meta/LMsg.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "foundation/DataManager.h"
#include "meta/MessagePanel.h"
#include "meta/MessageUI.h"
#include "ui/BaseUIAnimation.h"

void LMsg::Awake() {
  engine::Transform* b = transform()->Find("msgbtn");
  if (!b) return;
  msgbtn = b->gameObject();
  if (auto* button = b->gameObject()->GetComponent<engine::Button>())
    button->onClick.AddListener([self = engine::Ref<LMsg>(this)] {
      // The listener holds a reference instead of a bare pointer, so a click after this component
      // is gone does nothing.
      if (self) self->ReceiveBtn();
    });
}

void LMsg::ReceiveBtn() {
  if (!DataManager::bClick) return;
  if (BaseUIAnimation::action && msgbtn) BaseUIAnimation::action->ClickButton(msgbtn.get());
  StartRoutine(Call_ReceiveBtn(DataManager::btnAnimationTime));
}

engine::Routine LMsg::Call_ReceiveBtn(float time) {
  co_await engine::Wait(time);
  engine::Destroy(gameObject());
  // Uses only static references from here on, none of the destroyed row's own members.
  if (MessageUI* popup = MessageUI::action.get())
    popup->UpdatePosition();
  else if (MessagePanel* inbox = MessagePanel::panel.get())
    inbox->UpdatePosition();
}
