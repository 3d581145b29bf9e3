// The start-up bookkeeping: lives constants, first-launch gifts and booster locks, booster
// slots opened by progress, days away and the daily challenge slots.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/NativeBridge.h"
#include "engine/store/Prefs.h"
#include "foundation/InitGame.h"
#include "wallet_fixture.h"

namespace {

// The slots that get a stored lock. Numbers 6, 7, 8 and 12 are absent because the first start
// writes no key for them.
const int kAllSlots[] = {0, 1, 2, 3, 4, 5, 9, 10, 11};
// The names are store keys as they stand, and also the middle of the daily keys, such as
// "Getskill_spoon20240315".
const char* const kStocks[] = {"skill_spoon", "skill_dropper", "skill_brush", "skill_xipai",
                               "skill_cream", "skill_play1",   "skill_play2", "skill_play3"};

// Replays starts of the game on one saved store. A test calls Launch, changes saved values or the
// clock, launches again and reads the store, so what survives between launches is what was saved.
class FirstLaunchTest : public WalletTest {
 protected:
  // One start of the game as a new process: fresh objects and singletons on the same store,
  // the start-up object created (it records the launch day) and its bookkeeping run.
  InitGame* Launch() {
    // The world goes first, so no old object is alive when the singletons are reset. The saved
    // store is left alone, which is what makes a second call a later start and not a fresh
    // install.
    engine::World::Reset();
    engine::NativeBridge::Reset();
    ResetFoundationState();
    ResetWallet();
    InitGame* init = engine::GameObject::Create("InitGame")->AddComponent<InitGame>();
    init->Init();
    return init;
  }
  // Holds 1 while the slot is locked and 0 once it is open.
  static std::string Slot(int n) { return "DB_SkillOpen_" + std::to_string(n); }
  // 0 means that the slot is empty.
  static int Challenge(int slot) { return Int("DB_ChallengeID" + std::to_string(slot)); }
};

TEST_F(FirstLaunchTest, AFreshStoreGetsBothGiftSetsAndTheFirstChallenge) {
  InitGame* init = Launch();
  // Holds the state found at the start, not the one saved by it: still 0 although the store
  // already says 1.
  EXPECT_EQ(init->iDB_FirstLogin, 0);  // the very first start: level 1 comes next
  EXPECT_EQ(Int("DB_FirstLogin"), 1);
  EXPECT_EQ(Int("DB_FirstLogin1"), 1);
  EXPECT_EQ(Int("DB_FirstLoginGetNowTime"), kNow);
  EXPECT_TRUE(user().bFirstDay);
  for (const char* stock : kStocks) {
    EXPECT_EQ(Int(stock), 1) << stock;
    EXPECT_EQ(Int("Get" + std::string(stock) + "20240315"), 1) << stock;
  }
  for (int n : kAllSlots) EXPECT_EQ(Int(Slot(n)), 1) << n;  // locked, none opened at 0
  for (int n : {6, 7, 8, 12}) EXPECT_FALSE(engine::Prefs::HasKey(Slot(n))) << n;
  EXPECT_EQ(Int("DB_Level_10_Type"), 2);
  EXPECT_EQ(Int("DB_Level_Type"), 2);
  EXPECT_EQ(Int("DB_ChallengeOpen"), 1);
  EXPECT_EQ(Challenge(1), 1);
  EXPECT_EQ(Challenge(2), 0);
  EXPECT_EQ(Int("DB_OpenToDayUI20240315"), 1);
  EXPECT_EQ(dm().lastLoginTime, 0);
  EXPECT_TRUE(dm().IsSignTan);
  EXPECT_EQ(UserManager::Instance().iNowPassLevelID, 0);
}

TEST_F(FirstLaunchTest, TheLivesConstantsAreSetAtEveryStart) {
  // Before the first Launch the values are 30, 5 and 300. Launch resets the singletons, so the
  // second round shows that a later start sets them too, not just the first.
  EXPECT_EQ(dm().iLoveMaxAll, 30);  // the constructors' values never take effect
  EXPECT_EQ(user().iCutLove, 5);
  EXPECT_EQ(LevelManager::Instance().ResTime, 300);
  for (int start = 0; start < 2; ++start) {
    Launch();
    EXPECT_EQ(dm().iLoveMaxAll, 5);
    EXPECT_EQ(user().iCutLove, 1);
    EXPECT_EQ(LevelManager::Instance().ResTime, 1800);
  }
}

struct UnlockCase {
  int passed;
  // The slots expected to be open; the others in kAllSlots must still be locked.
  std::set<int> open;
};

class SlotUnlockTest : public FirstLaunchTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(SlotUnlockTest, ProgressOpensTheSlotsItHasEarned) {
  Launch();  // locks everything
  // The progress is set between two launches because the first one writes the locks and only the
  // next one can open them.
  Set("DB_iNowPassLevelID", GetParam().passed);
  Launch();
  for (int n : kAllSlots) EXPECT_EQ(Int(Slot(n)), GetParam().open.count(n) ? 0 : 1) << "slot " << n;
  EXPECT_EQ(user().iNowPassLevelID, GetParam().passed);
}

// Each step adds one slot: 3 passed levels open slot 1, 5 slot 4, 7 slot 9, 8 slot 3, 12 slot 2,
// 13 slot 10, 14 slot 5 and 17 slot 11. Two passed levels open nothing, and 637 open no more than
// 17. Slot 0 stays locked throughout.
INSTANTIATE_TEST_SUITE_P(
    FirstLaunch, SlotUnlockTest,
    ::testing::Values(UnlockCase{2, {}}, UnlockCase{3, {1}}, UnlockCase{5, {1, 4}},
                      UnlockCase{7, {1, 4, 9}}, UnlockCase{8, {1, 4, 9, 3}},
                      UnlockCase{12, {1, 4, 9, 3, 2}}, UnlockCase{13, {1, 4, 9, 3, 2, 10}},
                      UnlockCase{14, {1, 4, 9, 3, 2, 10, 5}},
                      UnlockCase{17, {1, 4, 9, 3, 2, 10, 5, 11}},
                      UnlockCase{637, {1, 4, 9, 3, 2, 10, 5, 11}}),
    [](const auto& info) { return "Passed" + std::to_string(info.param.passed); });

TEST_F(FirstLaunchTest, EarnedSlotsOpenAgainWhateverTheyHold) {
  Launch();
  Set("DB_iNowPassLevelID", 5);
  // 7 is neither locked nor open; the start overwrites it with 0 without looking at it.
  Set(Slot(1), 7);
  Set(Slot(2), 0);  // opened earlier; progress 5 does not reach it, it stays open
  Launch();
  EXPECT_EQ(Int(Slot(1)), 0);
  EXPECT_EQ(Int(Slot(2)), 0);
  EXPECT_EQ(Int(Slot(0)), 1);
}

TEST_F(FirstLaunchTest, ALaterStartGivesNoGiftsAgain) {
  Launch();
  // Spends the only spoon, so a repeated gift would show as 1 instead of 0.
  user().DelSkillConut(Put_SkillType::skill_spoon);
  Advance(600);
  InitGame* init = Launch();
  EXPECT_EQ(init->iDB_FirstLogin, 1);
  EXPECT_EQ(Int("skill_spoon"), 0);
  EXPECT_EQ(Int("skill_play1"), 1);
  EXPECT_EQ(Int("DB_FirstLoginGetNowTime"), kNow);
}

TEST_F(FirstLaunchTest, OnlyTheSecondSetDecidesTheFirstStart) {
  // The first set counts as given, so slots 0 to 5 and the spoon stay untouched. The second set
  // has its own flag, DB_FirstLogin1, which is still missing: slots 9 to 11 are locked and the
  // pre-level boosters given, and iDB_FirstLogin reports a first start.
  Set("DB_FirstLogin", 1);  // an install from before the pre-level boosters
  InitGame* init = Launch();
  EXPECT_EQ(init->iDB_FirstLogin, 0);
  for (int n : {0, 1, 2, 3, 4, 5}) EXPECT_FALSE(engine::Prefs::HasKey(Slot(n))) << n;
  for (int n : {9, 10, 11}) EXPECT_EQ(Int(Slot(n)), 1) << n;
  EXPECT_EQ(Int("skill_spoon"), 0);
  EXPECT_EQ(Int("skill_play1"), 1);
  EXPECT_EQ(Int("skill_play3"), 1);
}

TEST_F(FirstLaunchTest, OneChallengeIsAddedOnTheFirstStartOfEachDay) {
  Launch();
  Launch();  // same day: nothing new
  EXPECT_EQ(Challenge(1), 1);
  EXPECT_EQ(Challenge(2), 0);

  Advance(86400);
  Launch();
  const int second = Challenge(2);
  // The pick varies, so only its range is checked: 2 to 20, as challenge 1 is always the first.
  // The third must also differ from the second.
  EXPECT_GE(second, 2);
  EXPECT_LE(second, 20);
  EXPECT_EQ(Int("DB_OpenToDayUI20240316"), 1);
  Launch();
  EXPECT_EQ(Challenge(3), 0);

  Advance(86400);
  Launch();
  const int third = Challenge(3);
  EXPECT_GE(third, 2);
  EXPECT_NE(third, second);

  Advance(86400);  // every slot taken: nothing added, the day stays open for a later start
  Launch();
  EXPECT_EQ(Challenge(1), 1);
  EXPECT_EQ(Challenge(2), second);
  EXPECT_EQ(Challenge(3), third);
  // The day's key is written only when a challenge was added, which is why emptying a slot later
  // on the same day still brings a new one.
  EXPECT_FALSE(engine::Prefs::HasKey("DB_OpenToDayUI20240318"));
  Set("DB_ChallengeID2", 0);  // a claimed challenge empties its slot
  Launch();
  EXPECT_GE(Challenge(2), 2);
  EXPECT_EQ(Int("DB_OpenToDayUI20240318"), 1);
}

TEST_F(FirstLaunchTest, ChallengesStayClosedForAnyOtherState) {
  Set("DB_ChallengeOpen", 2);
  Launch();
  EXPECT_EQ(Challenge(1), 0);
  EXPECT_EQ(Int("DB_ChallengeOpen"), 2);

  Set("DB_ChallengeOpen", 0);
  // State 0 opens at progress 0, as on a fresh store, but not at -1.
  Set("DB_iNowPassLevelID", -1);
  Launch();
  EXPECT_EQ(Challenge(1), 0);
  EXPECT_EQ(Int("DB_ChallengeOpen"), 0);
  EXPECT_FALSE(engine::Prefs::HasKey("DB_OpenToDayUI20240315"));
}

TEST_F(FirstLaunchTest, DaysAwayIsThePlainDifferenceOfTheDayNumbers) {
  struct Case {
    const char* lastPlay;  // nullptr: never stored
    int unixNow;
    int expected;
  };
  // The dates are subtracted as plain numbers, so a change of month or year gives a jump: 20240201
  // - 20240131 = 70 and 20240101 - 20231231 = 8870, though one day has passed in both cases.
  for (const Case& c :
       {Case{nullptr, kNow, 0}, Case{"20240315", kNow, 0}, Case{"20240312", kNow, 3},
        Case{"20240131", 1706788800, 70},       // 1 February 2024, 12:00
        Case{"20231231", 1704110400, 8870}}) {  // 1 January 2024
    // The cases share one store, so the day left by the case before has to go. The clock must be
    // set before Launch, which reads it.
    engine::Prefs::DeleteKey("DB_PlayGame");
    if (c.lastPlay) dm().SaveDBKey("DB_PlayGame", c.lastPlay);
    engine::Clock::SetVirtual(c.unixNow);
    Launch();
    EXPECT_EQ(dm().lastLoginTime, c.expected) << (c.lastPlay ? c.lastPlay : "none");
  }
}

TEST_F(FirstLaunchTest, PausingRecordsTheLaunchDayForTheNextStart) {
  Launch();
  // The day is saved by the pause, not by the launch. Two days later the difference is 20240317 -
  // 20240315 = 2.
  engine::World::BroadcastApplicationPause(true);
  EXPECT_EQ(Text("DB_PlayGame"), "20240315");
  Advance(2 * 86400);
  Launch();
  EXPECT_EQ(dm().lastLoginTime, 2);
  EXPECT_FALSE(user().bFirstDay);
}

TEST_F(FirstLaunchTest, ADamagedLastPlayDayCountsAsTodayWithOneError) {
  dm().SaveDBKey("DB_PlayGame", "yesterday");
  // Cleared so that the count below covers only what Launch logs.
  engine::Log::Clear();
  Launch();
  EXPECT_EQ(dm().lastLoginTime, 0);
  EXPECT_EQ(engine::Log::TakeLines().size(), 1u);
  EXPECT_EQ(Text("DB_PlayGame"), "yesterday");  // left for the next pause to overwrite
  EXPECT_EQ(Challenge(1), 1);                   // the rest of the bookkeeping ran
}

TEST_F(FirstLaunchTest, TheHighestPassedLevelIsKnownBeforeAnyResult) {
  Set("DB_iNowPassLevelID", 12);
  Launch();
  UseChallenges("1,start,10,\n");           // the first start filled challenge slot 1
  // Start-up must have put the saved 12 into memory. If the manager still held 0, level 10 would
  // pass for a new record and overwrite it.
  user().SetLevelStarAndScore(10, 2, 500);  // a replay below the highest level
  EXPECT_EQ(Int("DB_iNowPassLevelID"), 12);
  EXPECT_EQ(Int("DB_NowPssStage"), 0);
  user().SetLevelStarAndScore(13, 1, 100);
  EXPECT_EQ(Int("DB_iNowPassLevelID"), 13);
  // Set to 1 only by a result above the highest level; the replay left it at 0.
  EXPECT_EQ(Int("DB_NowPssStage"), 1);
}

}  // namespace
