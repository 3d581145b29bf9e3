// The rules of the daily features apart from their panels: the sign-in cycle, the lottery's
// order, tiers, draw and waits, the award catalogue's cycle, the treasure draw and the timed
// events' choice and end.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/UserManager.h"
#include "meta/AwardCataloguePanel.h"
#include "meta/ChallengeObj.h"
#include "meta/GameActivity.h"
#include "meta/LotteryDraw.h"
#include "meta/SignPanel.h"
#include "meta/TreasureBoxPanel.h"

namespace {

// 2026-03-10 12:00:00 UTC.
constexpr double kNoon = 1773144000;

class DailyRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Prefs::OpenInMemory();
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    engine::Clock::SetTimeZone("UTC");
    engine::Clock::SetVirtual(kNoon);
    engine::Log::SetEcho(false);
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    engine::Prefs::Close();
  }
  static DataManager& dm() { return DataManager::Instance(); }
};

// A scripted random source: the values in order, each clamped to the asked range.
lottery::RangeFn Script(std::vector<int> values) {
  auto queue = std::make_shared<std::deque<int>>(values.begin(), values.end());
  return [queue](int lo, int hi) {
    if (queue->empty()) return lo;
    const int v = queue->front();
    queue->pop_front();
    return std::clamp(v, lo, hi - 1);
  };
}

// ---- sign-in -------------------------------------------------------------------------------

TEST_F(DailyRulesTest, SignCycleStateTable) {
  const std::string today = "20260310", yesterday = "20260309";
  struct Case {
    const char* name;
    int signedToday, signedYesterday, storedCount;
    int wantCount, wantStored, wantTile;
  };
  const Case cases[] = {
      // nothing stored: day 1 is current
      {"first day", 0, 0, 0, 0, 0, 1},
      // signed today already (count 2 now): the week shows two stamps, tile 3 the next
      {"same day", 1, 1, 2, 2, 2, 3},
      // six days signed, the seventh today: tile 7 is current
      {"day 7 due", 0, 1, 6, 6, 6, 7},
      // day 7 signed today (the cycle restarted at 0): shown as a full week
      {"day 7 signed", 1, 1, 0, 6, 0, 7},
      // neither today nor yesterday signed: the cycle starts again
      {"missed day", 0, 0, 4, 0, 0, 1},
      // signed yesterday with count 3: tile 4 is current
      {"yesterday count 3", 0, 1, 3, 3, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Prefs::DeleteAll();
    if (c.signedToday) dm().SaveDBKey("DB_GGQianDaoBooL" + today, 1);
    if (c.signedYesterday) dm().SaveDBKey("DB_GGQianDaoBooL" + yesterday, 1);
    dm().SaveDBKey("DB_GGQianDaoCount", c.storedCount);
    const SignPanel::Cycle cycle = SignPanel::ReadCycle(today, yesterday);
    EXPECT_EQ(cycle.signedToday, c.signedToday);
    EXPECT_EQ(cycle.count, c.wantCount);
    EXPECT_EQ(dm().GetDBKey("DB_GGQianDaoCount", -1), c.wantStored);
    EXPECT_EQ(SignPanel::CurrentTile(cycle.count), c.wantTile);
  }
}

TEST_F(DailyRulesTest, SignRewardsOfDaySevenAreThreeAndABrokenRowThrows) {
  dm().dDataSign = ConfigTable::Parse(
      "sign\nday,icon,inumber1,\n1,6,50,\n2,1,1,\n7,6|5|8,300|1|2,\n8,6|5,300|1,\n", "Data/Sign");
  EXPECT_EQ(SignPanel::DayRewards(1), (std::vector<std::pair<int, int>>{{6, 50}}));
  EXPECT_EQ(SignPanel::DayRewards(7), (std::vector<std::pair<int, int>>{{6, 300}, {5, 1}, {8, 2}}));
  EXPECT_ANY_THROW(SignPanel::DayRewards(3));  // no row
  dm().dDataSign = ConfigTable::Parse("sign\nday,icon,inumber1,\n7,6|5,300|1,\n", "Data/Sign");
  EXPECT_ANY_THROW(SignPanel::DayRewards(7));  // two rewards only
}

// ---- lottery -------------------------------------------------------------------------------

TEST_F(DailyRulesTest, LotteryOrderFromAScriptedDrawTakesEachRowOnce) {
  const std::string order = lottery::RandomList(Script({3, 3, 8, 1, 1, 5, 2, 8, 7, 4, 6}));
  EXPECT_EQ(order, "3,8,1,5,2,7,4,6,");
  EXPECT_EQ(lottery::ParseOrder(order), (std::vector<int>{3, 8, 1, 5, 2, 7, 4, 6}));
  EXPECT_TRUE(lottery::ParseOrder("1,2,3,4,5,6,7,").empty());    // seven rows
  EXPECT_TRUE(lottery::ParseOrder("1,1,3,4,5,6,7,8,").empty());  // a row twice
  EXPECT_TRUE(lottery::ParseOrder("1,2,3,4,5,6,7,x,").empty());  // not a number
}

TEST_F(DailyRulesTest, LotteryTiersAndWaits) {
  // Tiers of a day: 1, 2, 3, 4, then 0 (stored 5) for every later draw.
  std::vector<std::string> columns;
  int stored = 0;
  for (int i = 0; i < 7; ++i) {
    stored = lottery::NextTier(stored);
    columns.push_back(lottery::WeightColumn(stored));
  }
  EXPECT_EQ(columns, (std::vector<std::string>{"imax1", "imax2", "imax3", "imax4", "imax0", "imax0",
                                               "imax0"}));
  EXPECT_EQ(lottery::NextTime(0, 1000), 1120);
  EXPECT_EQ(lottery::NextTime(1, 1000), 1300);
  EXPECT_EQ(lottery::NextTime(2, 1000), 0);
  EXPECT_EQ(lottery::NextTime(7, 1000), 0);
}

TEST_F(DailyRulesTest, LotteryDrawPicksByRunningWeightAndSkipsWonSegments) {
  const std::vector<int> w = {4, 3, 2, 1, 1, 1, 1, 0};
  // r = 0 gives segment 0; running sums 5, 9, 12, 14, 16, 18, 20, 21 ("at least"); r runs
  // from 0 to 20, so the last segment (weight 0) never comes out.
  struct Case {
    int r, want;
  };
  for (const Case& c : {Case{0, 0}, Case{5, 0}, Case{6, 1}, Case{9, 1}, Case{10, 2}, Case{20, 6}}) {
    std::vector<int> won;
    EXPECT_EQ(lottery::DrawOnce(w, won, Script({c.r})), c.want) << "r=" << c.r;
    EXPECT_EQ(won, std::vector<int>{c.want});
  }
  // A won segment drawn again gives no result and records nothing.
  std::vector<int> won = {0};
  EXPECT_EQ(lottery::DrawOnce(w, won, Script({0})), -1);
  EXPECT_EQ(won, std::vector<int>{0});
  // Segment 8 of weight 0 is never drawn at r below the total.
  won.clear();
  for (int r = 0; r < 21; ++r) {
    std::vector<int> fresh;
    EXPECT_NE(lottery::DrawOnce(w, fresh, Script({r})), 7);
  }
}

TEST_F(DailyRulesTest, LotteryEighthWinIsForcedAndTheNinthStartsANewCycle) {
  const std::vector<int> w = {1, 1, 1, 1, 1, 1, 1, 0};
  std::vector<int> won;
  auto range = lottery::DefaultRange;
  std::vector<int> got;
  for (int i = 0; i < 8; ++i) got.push_back(lottery::Draw(w, won, range));
  std::vector<int> sorted = got;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // The eighth is forced even for a segment of weight 0 and with r on another segment.
  std::vector<int> seven = {0, 1, 2, 3, 4, 5, 6};
  EXPECT_EQ(lottery::DrawOnce(w, seven, Script({0})), 7);
  // The ninth: a new cycle of one.
  EXPECT_EQ(lottery::DrawOnce(w, seven, Script({0})), 0);
  EXPECT_EQ(seven, std::vector<int>{0});
  EXPECT_EQ(lottery::JoinWon({3, 0, 7}), "3,0,7");
  EXPECT_EQ(lottery::ParseWon("3,,0,9,x,7"), (std::vector<int>{3, 0, 7}));
}

TEST_F(DailyRulesTest, LotteryDrawEndsEvenWhenEveryTryHitsAWonSegment) {
  const std::vector<int> w = {100, 0, 0, 0, 0, 0, 0, 0};
  std::vector<int> won = {0, 1, 2};
  // r = 0 always lands on the won segment 0: the bounded draw takes the first free one.
  EXPECT_EQ(lottery::Draw(
                w, won, [](int lo, int) { return lo; }, 10),
            3);
  EXPECT_EQ(won, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(engine::Log::Contains("lottery: no free segment"));
}

// ---- award catalogue and treasure box ------------------------------------------------------

TEST_F(DailyRulesTest, AwardCatalogueMarksTheStepTheNextVideoGrants) {
  EXPECT_EQ(AwardCataloguePanel::MarkedEntry(0), 0u);  // nothing granted yet: step 1
  EXPECT_EQ(AwardCataloguePanel::MarkedEntry(4), 4u);  // step 4 granted: step 5 next
  EXPECT_EQ(AwardCataloguePanel::MarkedEntry(8), 8u);
  EXPECT_EQ(AwardCataloguePanel::MarkedEntry(9), 0u);  // after step 9 the cycle wraps to 1
  EXPECT_EQ(AwardCataloguePanel::MarkedEntry(-3), 0u);
}

TEST_F(DailyRulesTest, TreasureDrawFollowsTheWeightsAndRefusesZeroWeights) {
  const int w[9] = {1, 0, 0, 0, 0, 0, 0, 0, 5};
  EXPECT_EQ(TreasureBoxPanel::PickRow(w, 1), 1);
  for (int r = 2; r <= 6; ++r) EXPECT_EQ(TreasureBoxPanel::PickRow(w, r), 9);
  EXPECT_EQ(TreasureBoxPanel::PickRow(w, 7), -1);
  std::string zero = "box\nrow,weight,icon,inumber1,\n";
  for (int i = 1; i <= 9; ++i) zero += std::to_string(i) + ",0,6,20,\n";
  dm().dDataTreasureBox = ConfigTable::Parse(zero, "Data/TreasureBox");
  EXPECT_EQ(TreasureBoxPanel::GetStochasticBox(), -1);
  EXPECT_TRUE(engine::Log::Contains("TreasureBox: the weights add up to 0"));
}

// ---- challenges ------------------------------------------------------------------------------

TEST_F(DailyRulesTest, ASkipWithNoOtherKindLeftIsRefusedWithoutCharge) {
  // Every challenge 2 to 20 is of the kind "pass", like the one in slot 1.
  std::string table = "challenges\nid,title,titlekey,number,reward1,reward2,lv,icon,\n";
  for (int id = 1; id <= 20; ++id) table += std::to_string(id) + ",T,pass,3,6,50,1,icon_pass,\n";
  dm().dDataChallenge = ConfigTable::Parse(table, "Data/Challenge");
  dm().SaveDBKey("DB_ChallengeID1", 2);
  dm().SaveDBKey("db_gold", 50);
  EXPECT_EQ(ChallengeObj::SkipCandidate(), 0);
  ChallengeObj row;
  row.stimetemp = "20260310";
  row.index = 1;
  row.iNowID = 2;
  row.Btn2();
  EXPECT_EQ(UserManager::Instance().getGold(), 50);
  EXPECT_EQ(dm().GetDBKey("DB_ChallengeID1", 0), 2);
  EXPECT_EQ(dm().GetDBKey("DB_ChallengeRes20260310", 0), 0);  // the day's skip is kept
  // One challenge of another kind: that one is the candidate.
  std::string other = "challenges\nid,title,titlekey,number,reward1,reward2,lv,icon,\n";
  for (int id = 1; id <= 19; ++id) other += std::to_string(id) + ",T,pass,3,6,50,1,icon_pass,\n";
  other += "20,T,usegb,2,6,30,1,icon_usegb,\n";
  dm().dDataChallenge = ConfigTable::Parse(other, "Data/Challenge");
  EXPECT_EQ(ChallengeObj::SkipCandidate(), 20);
}

// ---- timed events --------------------------------------------------------------------------

class TimedEventsTest : public DailyRulesTest {
 protected:
  void SetUp() override {
    DailyRulesTest::SetUp();
    dm().dDataActivity = ConfigTable::Parse(
        "events\nid,typeid,power,order,duration_time,activity_cd_time,pushcondition,typeremark,\n"
        "1,1,0,50,48,72,,A,\n2,1,0,5,48,72,,B,\n3,2,0,30,72,96,80,C,\n4,2,0,9,48,120,,D,\n"
        "5,2,0,9,41,24,,E,\n6,3,0,9,24,168,,F,\n7,70,2,0,-1,24,,G,\n",
        "Data/GameActivity");
  }
  GameActivity ga_;
  int now_ = int(kNoon);
};

TEST_F(TimedEventsTest, TheHighestOrderOutOfCoolDownIsChosenAndStored) {
  dm().SaveDBKey("db_ActivateNumber", "2|4|");
  dm().SaveDBKey("db_Activate_cd_4", now_ + 100);  // event 4 cools down
  ga_.IEStart();
  EXPECT_EQ(ga_.infinite_power_id, 7);
  EXPECT_EQ(ga_.isopeninfinite_power_num, 2);
  EXPECT_EQ(ga_.LActivateNumber, (std::vector<int>{2, 4}));
  EXPECT_EQ(ga_.iNowActivity, 2);
  EXPECT_EQ(dm().GetDBKey("db_iNowActivity", 0), 2);
  EXPECT_EQ(GameActivity::ReadActivateNow(), now_ + 48 * 3600);
  EXPECT_EQ(dm().GetDBKey("db_Activate_cd_2", 0), now_ + 48 * 3600 + 72 * 3600);
}

TEST_F(TimedEventsTest, EqualOrdersTakeTheEarlierAndARunningEventIsKept) {
  dm().SaveDBKey("db_ActivateNumber", "6|4|");
  ga_.IEStart();
  EXPECT_EQ(ga_.iNowActivity, 6);
  // A restart while it runs keeps it and stores nothing new.
  engine::Clock::SetVirtual(kNoon + 3600);
  GameActivity again;
  again.IEStart();
  EXPECT_EQ(again.iNowActivity, 6);
  EXPECT_EQ(GameActivity::ReadActivateNow(), now_ + 24 * 3600);
  // Once its end has passed the next start-up chooses again (6 cools down: 4 comes).
  engine::Clock::SetVirtual(kNoon + 25 * 3600);
  GameActivity later;
  later.IEStart();
  EXPECT_EQ(later.iNowActivity, 4);
}

TEST_F(TimedEventsTest, ShortEventsAreNeverAnnouncedAndDaysLeftFollowElevenPm) {
  dm().SaveDBKey("db_ActivateNumber", "5|");
  ga_.InitActivateDb();
  EXPECT_EQ(ga_.getOpenActivityID(), 0);  // 41 hours
  ga_.LoginOpenActivity();
  EXPECT_EQ(ga_.iNowActivity, 5);  // but it can run
  const int t23 = GameActivity::TodayAt23();
  EXPECT_EQ(t23, now_ + 11 * 3600);
  struct Case {
    int end, days;
  };
  for (const Case& c : {Case{t23 - 3600, 0}, Case{t23 + 1800, 1}, Case{t23 + 86400 + 1800, 2},
                        Case{t23 + 2 * 86400 + 1800, 100}}) {
    GameActivity::SaveActivateNow(c.end);
    EXPECT_EQ(ga_.getOpenActivityDay(), c.days) << c.end - t23;
  }
}

TEST_F(TimedEventsTest, TheEndTimeReadsAsIntOrAsTextAndAnEndedEventStops) {
  dm().SaveDBKey("db_Activate_Now", std::to_string(now_ + 50));
  EXPECT_EQ(GameActivity::ReadActivateNow(), now_ + 50);
  dm().SaveDBKey("db_Activate_Now", "garbage");
  EXPECT_EQ(GameActivity::ReadActivateNow(), 0);
  GameActivity::SaveActivateNow(now_ + 60);
  EXPECT_EQ(dm().GetDBKey("db_Activate_Now", 0), now_ + 60);
  ga_.iNowActivity = 3;
  EXPECT_EQ(ga_.SecondsLeft(), 60);
  engine::Clock::SetVirtual(kNoon + 61);
  EXPECT_EQ(ga_.SecondsLeft(), 0);
  EXPECT_EQ(ga_.getOpenActivityDay(), 0);
}

TEST(TimedEventsParse, TheActivatedListKeepsOnlyPositiveWholeIds) {
  struct Case {
    const char* text;
    std::vector<int> ids;
  } cases[] = {
      {"2|4|", {2, 4}}, {"3", {3}},
      {"", {}},         {"|||", {}},
      {"x|5|", {5}},    {"-8|2|", {2}},
      {"0|1|", {1}},    {"-0040|78|", {78}},
      {"7 |1|", {1}},   {"99999999999|3|", {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(GameActivity::ParseActivateList(c.text), c.ids) << c.text;
}

TEST_F(TimedEventsTest, ActivatedListIsStoredOnceEach) {
  ga_.ActivateEvent(3);
  ga_.ActivateEvent(1);
  ga_.ActivateEvent(3);
  EXPECT_EQ(dm().GetDBKey("db_ActivateNumber", std::string()), "3|1|");
  EXPECT_TRUE(ga_.isActivity(1));
  EXPECT_FALSE(ga_.isActivity(2));
}

}  // namespace
