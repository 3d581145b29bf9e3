#pragma once
// The persistent timed-event manager (rule A, live instance in `activity`).
//
// Events are rows of the table "GameActivity": a priority ("order"), a running time in hours
// ("duration_time", -1: it ends when chosen) and a cool-down in hours ("activity_cd_time");
// the row of "typeid" 70 is the unlimited-lives event. At start-up (IEStart) the running event
// ("db_iNowActivity", ending at "db_Activate_Now") is kept while it runs; otherwise the
// activated event ("db_ActivateNumber", ids each followed by "|") of the highest order whose
// cool-down ("db_Activate_cd_<id>") has passed starts. Times are Unix seconds. "db_Activate_Now"
// is stored as an int; a decimal text there (as older builds wrote it) reads as the same time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class GameActivity : public engine::Component {
 public:
  const char* typeName() const override { return "GameActivity"; }
  void Awake() override;

  // Called after every spending of gold, top-up and booster use: does nothing.
  void FirstActivate() {}

  // The start-up: the unlimited-lives row, then InitActivateDb and LoginOpenActivity.
  void IEStart();
  void InitActivateDb();
  void LoginOpenActivity();
  bool isActivity(int iactivityid) const;
  void SaveActivateNumber() const;
  // Activates an event id (appended once to the list and stored), so a later start-up may
  // choose it.
  void ActivateEvent(int id);
  // The event that would be chosen now among those lasting at least 42 hours; 0 if none.
  int getOpenActivityID() const;
  // 0, 1, 2 or 100 days left of the running event.
  int getOpenActivityDay() const;
  // Seconds until the running event ends; 0 when none runs.
  int SecondsLeft() const;

  // "db_Activate_Now" as Unix seconds, whether it was stored as an int or as decimal text.
  static int ReadActivateNow();
  // The ids of a "db_ActivateNumber" text ("2|4|"); parts that are not whole numbers are
  // skipped with one line each.
  static std::vector<int> ParseActivateList(std::string_view text);
  static void SaveActivateNow(int unixSeconds);
  // The Unix time of today's 23:00:00 in local time.
  static int TodayAt23();

  static inline engine::Ref<GameActivity> activity;
  bool isopeninfinite_power = true;  // the unlimited-lives event is still available
  int isopeninfinite_power_num = 0;
  int infinite_power_id = 0;
  std::vector<int> LActivateNumber;
  int iNowActivity = 0;  // the running event, 0 for none

 private:
  // The choice of LoginOpenActivity step 2; with `minHours` rows shorter than that are skipped.
  int Choose(int minHours) const;
};
