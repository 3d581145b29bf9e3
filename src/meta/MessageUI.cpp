/*
 * Runs the inbox as a pop-up that finds its labels and buttons by path under the window instead of
 * through generated fields. Start fills the texts and rows, then connects the two buttons; Update
 * turns each new press into a decision to stay open or close. The rows and the count go through
 * the same inbox helpers as the panel version, with iNowCount as the shared state.
 */
#include "meta/MessageUI.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DataManager.h"
#include "foundation/GameControllerStart.h"
#include "meta/InboxList.h"
#include "meta/MetaPages.h"
#include "ui/BaseUIAnimation.h"

namespace {
constexpr const char* kWindow = "Panel/MessageUIWindow/";
std::string At(const char* path) {
  return std::string(kWindow) + path;
}
}  // namespace

// Gives null both when the path is missing and when the object there has no Text, so a changed
// template does not crash the lookup itself.
engine::Text* MessageUI::TextAt(const char* path) const {
  engine::Transform* t = transform()->Find(At(path));
  return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void MessageUI::Start() {
  action = this;
  UpdateMesCount(0);
  // Must follow the zero count, which writes the same label; with no messages the plain text set
  // here stays.
  InitLanguageFont();
  LoadFacebookMessage();
  auto wire = [this](const char* path, void (MessageUI::*then)()) {
    engine::Transform* t = transform()->Find(At(path));
    auto* b = t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    // The listener holds a Ref and tests it on each click, so a click that arrives after the
    // pop-up is gone calls nothing.
    if (b)
      b->onClick.AddListener([self = engine::Ref<MessageUI>(this), then] {
        if (self) (self.get()->*then)();
      });
  };
  wire("S_CloseButton", &MessageUI::CloseUIForMsg);
  wire("messages_img_1/NoFaceBookLogin/FacebookLogin_Button", &MessageUI::FacebookLogin);
  if (engine::Transform* connect =
          transform()->Find(At("messages_img_1/NoFaceBookLogin/FacebookLogin_Button")))
    if (BaseUIAnimation::action) BaseUIAnimation::action->CreateButton(connect->gameObject(), true);
}

void MessageUI::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  OnPressed(GameControllerStart::TouchChecker(engine::Input::mousePosition()));
}

void MessageUI::OnPressed(engine::GameObject* picked) {
  // A press on "MessageUIWindow" keeps the pop-up open because the name contains "MessageUI"; a
  // press on nothing (null) falls through and closes it.
  if (picked && picked->name().find("MessageUI") != std::string::npos) return;
  CloseUI(false);
}

void MessageUI::UpdateMesCount(int iCount) {
  inbox::ShowCount(TextAt("MessageText"), iCount);
}

void MessageUI::InitLanguageFont() {
  inbox::SetTexts(TextAt("messages_img_1/NoFaceBookLogin/FacebookLogin_Button/Setting_Connect"),
                  TextAt("MessageText"), TextAt("messages_img_1/NoFaceBookLogin/ConnectRemark"),
                  "MessageUI");
}

void MessageUI::LoadFacebookMessage() {
  // Load changes iNowCount in place, so the old value is kept to tell whether any row was added.
  // Without a change the label is left alone and keeps its plain text.
  const int before = iNowCount;
  inbox::Load(transform()->Find("MsgTemplate/LMsg"),
              transform()->Find(At("messages_img_1/Messagegrid")), iNowCount);
  if (iNowCount != before) UpdateMesCount(iNowCount);
}

void MessageUI::FacebookLogin() {
  meta_pages::ServiceAbsent();
}

void MessageUI::UpdatePosition() {
  inbox::Take(transform()->Find(At("messages_img_1/Messagegrid")), TextAt("MessageText"),
              iNowCount);
}

void MessageUI::CloseUIForMsg() {
  // While DataManager::bClick is false the press is dropped, with neither feedback nor a close.
  if (!DataManager::bClick) return;
  engine::Transform* close = transform()->Find(At("S_CloseButton"));
  if (BaseUIAnimation::action && close) BaseUIAnimation::action->ClickButton(close->gameObject());
  // The close is delayed by the button animation's time so the feedback can be seen before the
  // window goes.
  StartRoutine(Call_CloseUIForMsg(DataManager::btnAnimationTime));
}

engine::Routine MessageUI::Call_CloseUIForMsg(float time) {
  co_await engine::Wait(time);
  CloseUI(false);
}
