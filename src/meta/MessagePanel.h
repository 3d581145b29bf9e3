#pragma once
// The inbox (stack panel Message), opened from the map menu's "Mail" entry: the messages that
// friends sent over the social network, each with a receive button, a count label and the
// group that invites the player to connect. This build has no social network: the messages
// come from the stand-in SocialService (none unless a test adds some), the connect button
// shows the toast "Meta_ServiceAbsent", and receiving a message removes its row and grants
// nothing.
//
// The count label shows the count, " / " and the "MessageText" text; the count is drawn within
// 0 to 999. An inbox just opened shows the plain "MessageText" text when it holds no message.
// Every message beyond the sixth makes the list 140 units taller; taking one while six or more
// stay makes it 140 shorter again.

#include <string>

#include "MessagePanelBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MessagePanel : public MessagePanelBase {
 public:
  const char* typeName() const override { return "MessagePanel"; }
  void InitUI() override;
  void UpdateMesCount(int iCount);
  void InitLanguageFont();
  // One row per message of the social service (a copy of the row template under the grid).
  void LoadFacebookMessage();
  void OnFacebookLogin_Button() override;
  // One message has been taken: the count goes down (never below 0).
  void UpdatePosition();

  // The count label's text for a count.
  static std::string CountText(int iCount);

  static constexpr float kRowHeight = 140;

  static inline engine::Ref<MessagePanel> panel;
  int iNowCount = 0;
};
