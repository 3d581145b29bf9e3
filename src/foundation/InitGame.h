#pragma once
// The persistent start-up object (rule A, live instance in `Action`): the first-launch and
// daily bookkeeping, the first-start decision that picks level 1 or the map, the launch day
// written when the app is paused or resumed, the challenge-slot draw, and the native message
// `RewardTime`.
//
// Stand-in: Init does only what the first load needs: `iDB_FirstLogin` from "DB_FirstLogin1"
// (0 on the first start of an install, which then stores 1). The bookkeeping issue completes
// Init: lives constants, both first-launch gift sets, booster-slot locks and unlocks by
// progress, "DB_FirstLoginGetNowTime", the level-type keys, IsSignTan, lastLoginTime and the
// daily challenge addition.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class InitGame : public engine::Component {
 public:
  const char* typeName() const override { return "InitGame"; }
  // Records the launch day, then rule A; the survivor receives "RewardTime".
  void Awake() override;
  void Start() override;
  // Writes "DB_PlayGame" = sTime when the app is paused and when it is resumed.
  void OnApplicationPause(bool paused) override;

  void Init();
  // Fills one challenge slot: id 1 into slot 1 for the first time, otherwise an id from 2 to 20
  // that no slot holds into the first empty slot. False when no slot is empty.
  bool AddChallenge(bool bFirst);
  // Native message: "0", or Unix seconds in the first 10 characters (stored as the local date).
  void RewardTime(const std::string& result);

  static inline engine::Ref<InitGame> Action;
  std::string sTime;       // launch day "yyyyMMdd"
  int iDB_FirstLogin = 0;  // 0 on the first start of the install, else 1
  bool bFirstInLevelS = false;
  std::string sNetTime;  // nothing sets it
  static inline std::string sNetChinaTime;
  // The China-edition flag (the driver's --edition china sets it before start-up).
  static inline bool isChina = false;
};
