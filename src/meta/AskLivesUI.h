#pragma once
// Asking friends for lives as a pop-up; see FriendPopup.h.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/FriendPopup.h"

class AskLivesUI : public FriendPopup {
 public:
  const char* typeName() const override { return "AskLivesUI"; }
  EnumUIType GetUIType() const override { return EnumUIType::AskLivesUI; }
  void Start() override;
  void InitLanguageFont();
  void LoadFriends() {}
  // One row from the template under the list; its id stays empty (no caller gives one).
  void LoadFriend(std::string_view name, std::string_view id);
  void ClickAskSend();
  static inline engine::Ref<AskLivesUI> action;

 protected:
  bool KeepsOpen(const std::string& name) const override;
  const char* Window() const override { return "AskLivesUIWindow"; }

 private:
  engine::Routine Call_ClickAskSend(float time);
};
