#pragma once
// Connecting to the social network (stack panel Friends); see LivesPanel.h.

#include "FriendsPanelBase.h"
#include "engine/core/Ref.h"

class FriendsPanel : public FriendsPanelBase {
 public:
  const char* typeName() const override { return "FriendsPanel"; }
  void InitUI() override;
  void OnConnect_Button() override;
  static inline engine::Ref<FriendsPanel> panel;
};
