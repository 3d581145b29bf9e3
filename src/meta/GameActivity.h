#pragma once
// The persistent timed-event manager (rule A, live instance in `activity`).
//
// Stand-in: the rule, the fields and the empty hook FirstActivate are real. The meta issue adds
// IEStart (which nothing calls), InitActivateDb, LoginOpenActivity, isActivity,
// SaveActivateNumber, getOpenActivityID, getOpenActivityDay, ConvertDateTimeInt and GetTime.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameActivity : public engine::Component {
 public:
  const char* typeName() const override { return "GameActivity"; }
  void Awake() override;

  // Called after every spending of gold, top-up and booster use: does nothing.
  void FirstActivate() {}

  static inline engine::Ref<GameActivity> activity;
  bool isopeninfinite_power = true;  // the unlimited-lives event is still available
  int isopeninfinite_power_num = 0;
  int infinite_power_id = 0;
  std::vector<int> LActivateNumber;
  int iNowActivity = 0;  // the running event, 0 for none
};
