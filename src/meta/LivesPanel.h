#pragma once
// Sending lives to friends (stack panel Lives) and inviting them (stack panel Invite), over the
// stand-in social service (SocialService): one LLives row per friend of the service, all rows
// selected at first. Select all clears every row when they count as all selected and selects
// every row otherwise. Send gathers the selected friends not yet sent a life today ("SEND_" +
// id holds today's date "yyyy-MM-dd"); invite gathers the selected friends. The gathered ids
// go to the service, which has no network and only records them. Friends connects to the
// network, which this build does not have (a toast says so). Nothing in the game opens these
// screens yet.

#include <string>
#include <vector>

#include "LivesPanelBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "meta/FriendRows.h"

class LivesPanel : public LivesPanelBase {
 public:
  const char* typeName() const override { return "LivesPanel"; }
  void InitUI() override;
  void InitLanguageFont();
  void InitFaceBookSent() {}
  void OnLive_Button() override;
  void OnSelectAll_Button() override;
  // The gathering of the send button (run 0.2 s after the press).
  std::vector<std::string> GatherSend() const;

  static inline engine::Ref<LivesPanel> panel;
  FriendRows rows;
  int iNowCount = 0;

 private:
  engine::Routine Call_SentLife(float time);
};
