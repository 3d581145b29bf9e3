#pragma once
// The persistent start-up object (rule A, live instance in `Action`): the first-launch and
// daily bookkeeping, the first-start decision that picks level 1 or the map, the launch day
// written when the app is paused or resumed, the challenge-slot draw, and the native message
// `RewardTime`.
//
// Init, once per process on the object's first frame, in this order: the lives constants of the
// run (ResTime 1800, iCutLove 1, iLoveMaxAll 5); the level-file variant keys; the moment of the
// first start; the two first-launch gift sets (booster slots locked, one of each booster); the
// booster slots that the highest passed level has earned, opened at every start; the days away
// (a plain difference of the two "yyyyMMdd" numbers, so only within one month a day count);
// the daily challenges opened on the first start and one challenge added per day.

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

  // Keys of the first-launch and daily bookkeeping.
  static constexpr const char* DB_FirstLoginGetNowTime = "DB_FirstLoginGetNowTime";
  static constexpr const char* DB_Level_10_Type = "DB_Level_10_Type";
  static constexpr const char* DB_Level_Type = "DB_Level_Type";
  static constexpr const char* DB_SkillOpen_ = "DB_SkillOpen_";  // + slot: 1 locked, 0 open
  static constexpr const char* DB_ChallengeOpen = "DB_ChallengeOpen";
  // Booster slot and the highest passed level at which it opens.
  struct SlotUnlock {
    int slot;
    int level;
  };
  static constexpr SlotUnlock kSlotUnlocks[] = {{1, 3},  {4, 5},   {9, 7},  {3, 8},
                                                {2, 11}, {10, 13}, {5, 14}, {11, 17}};

  static inline engine::Ref<InitGame> Action;
  std::string sTime;       // launch day "yyyyMMdd"
  int iDB_FirstLogin = 0;  // 0 on the first start of the install, else 1
  bool bFirstInLevelS = false;
  std::string sNetTime;  // nothing sets it
  static inline std::string sNetChinaTime;
  // The China-edition flag (the driver's --edition china sets it before start-up).
  static inline bool isChina = false;
};
