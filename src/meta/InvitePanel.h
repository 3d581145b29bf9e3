#pragma once
// Inviting friends (stack panel Invite); see LivesPanel.h. The row that the layout holds is
// not in the list: select all and the gathering leave it out.

#include "InvitePanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/FriendRows.h"

class InvitePanel : public InvitePanelBase {
 public:
  const char* typeName() const override { return "InvitePanel"; }
  void InitUI() override;
  void LoadFriends() {}
  void OnContinue_Button() override;
  void OnSelectAllBtn() override;

  static inline engine::Ref<InvitePanel> panel;
  FriendRows rows;
  int iNowCount = 0;

 private:
  engine::Routine Call_ClickInviteUI(float time);
};
