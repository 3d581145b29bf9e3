#pragma once
// The inbox as a pop-up (MessageUI, template "Prefabs/UI/MessageUI"), which nothing in the game
// opens: the same list and count as MessagePanel. It closes at once on a press whose object is
// not one whose name contains "MessageUI" (its window), and through its close button after the
// click feedback and 0.2 s. Its connect button pops in and keeps breathing; it has no social
// network to connect to (the toast "Meta_ServiceAbsent").

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "ui/BaseUI.h"

namespace engine {
class Text;
}

class MessageUI : public BaseUI {
 public:
  const char* typeName() const override { return "MessageUI"; }
  EnumUIType GetUIType() const override { return EnumUIType::MessageUI; }
  // Its own first run and frame replace the pop-up base's.
  void Start() override;
  void Update() override;

  void UpdateMesCount(int iCount);
  void InitLanguageFont();
  void LoadFacebookMessage();
  void FacebookLogin();
  // One message has left (a row was taken).
  void UpdatePosition();
  void CloseUIForMsg();
  // What a press on `picked` (the object under the pointer, or null) does: closes the pop-up
  // unless its name contains "MessageUI".
  void OnPressed(engine::GameObject* picked);

  static inline engine::Ref<MessageUI> action;
  int iNowCount = 0;

 private:
  engine::Text* TextAt(const char* path) const;
  engine::Routine Call_CloseUIForMsg(float time);
};
