// The lives timer (the map HUD's regeneration step on the stored time stamp) and the time
// helpers every time stamp and day key of the game comes from.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "foundation/Util.h"
#include "map/LevelSceneUI.h"
#include "wallet_fixture.h"

namespace {

class LivesTest : public WalletTest {
 protected:
  void SetUp() override {
    WalletTest::SetUp();
    StartedGame();
    hud_ = engine::GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
  }
  LevelSceneUI& hud() { return *hud_; }
  int Lives() { return Int("DB_LoveCount"); }
  int Full() { return Int("DB_FullLoveTime"); }

 private:
  LevelSceneUI* hud_ = nullptr;
};

struct RefillCase {
  const char* name;
  int lives;
  bool hasFull;    // false: "DB_FullLoveTime" never written
  int fullOffset;  // "DB_FullLoveTime" - now
  int livesAfter;
  bool fullCleared;  // "DB_FullLoveTime" 0 afterwards (else unchanged)
  int rtimeAfter;    // -1: iRtime keeps its earlier value
};

class RefillTest : public LivesTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillTest, TheStepRecomputesTheLivesFromTheStoredTime) {
  const RefillCase& c = GetParam();
  Set("DB_LoveCount", c.lives);
  if (c.hasFull) Set("DB_FullLoveTime", kNow + c.fullOffset);
  hud().iRtime = 77;
  hud().CalcTime();
  EXPECT_EQ(Lives(), c.livesAfter);
  EXPECT_EQ(Full(), c.fullCleared ? 0 : kNow + c.fullOffset);
  EXPECT_EQ(hud().iRtime, c.rtimeAfter < 0 ? 77 : c.rtimeAfter);
}

INSTANTIATE_TEST_SUITE_P(Lives, RefillTest,
                         ::testing::Values(
                             // 3 of 5, full in 3000 s: two missing, the next in 1200 s.
                             RefillCase{"TwoMissing", 3, true, 3000, 3, false, 1200},
                             RefillCase{"NextInTwoHundredSeconds", 4, true, 2000, 3, false, 200},
                             RefillCase{"OnePeriodExactly", 1, true, 1800, 4, false, 1800},
                             RefillCase{"OneSecondIntoTheSecondPeriod", 4, true, 1801, 3, false, 1},
                             RefillCase{"DueNow", 4, true, 0, 4, false, 0},
                             RefillCase{"TimePassed", 2, true, -1, 5, true, -1},
                             RefillCase{"FirstLaunch", 0, false, 0, 5, true, -1},
                             RefillCase{"Full", 5, true, 100, 5, true, 0},
                             RefillCase{"AboveTheMaximum", 8, true, 100, 8, true, 0},
                             // A clock set back: the count drops with it, down to 0 (the
                             // time stamp stays, so it heals).
                             RefillCase{"ClockSetBack", 1, true, 20000, 0, false, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LivesTest, LivesComeBackOneAPeriodWhileTheStepRunsEverySecond) {
  Set("DB_LoveCount", 3);
  Set("DB_FullLoveTime", kNow + 3000);
  int firstFourAt = -1;
  int fullAt = -1;
  for (int t = 0; t <= 3100 && fullAt < 0; ++t) {
    hud().CalcTime();
    if (Lives() == 4 && firstFourAt < 0) firstFourAt = t;
    if (Lives() == 5) fullAt = t;
    Advance(1);
  }
  EXPECT_EQ(firstFourAt, 1200);  // one period before the full time
  EXPECT_EQ(fullAt, 3001);       // the full time itself still counts one life missing
  EXPECT_EQ(Full(), 0);
}

TEST_F(LivesTest, TimeAwayCountsAtTheNextStep) {
  Set("DB_LoveCount", 1);
  Set("DB_FullLoveTime", kNow + 4 * 1800);
  hud().CalcTime();
  EXPECT_EQ(Lives(), 1);
  Advance(2 * 1800 + 30);  // the game was closed meanwhile
  hud().CalcTime();
  EXPECT_EQ(Lives(), 3);
  EXPECT_EQ(hud().iRtime, 1770);
}

TEST_F(LivesTest, AGrantMovesTheNextLifeForward) {
  Set("DB_LoveCount", 3);
  Set("DB_FullLoveTime", kNow + 3000);
  user().addPower(1);
  hud().CalcTime();
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(hud().iRtime, 1200);
  user().addPower(1);  // at the maximum: the step stops the refill
  hud().CalcTime();
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Full(), 0);
}

TEST_F(LivesTest, UnlimitedLivesFillTheStepAtOnce) {
  Set("DB_LoveCount", 1);
  Set("DB_FullLoveTime", kNow + 7000);
  user().AddLoveInfinite(2);
  hud().CalcTime();
  EXPECT_EQ(Lives(), 5);
  EXPECT_EQ(Full(), 0);
  EXPECT_EQ(hud().iRtime, 0);
}

// ---- time helpers ----------------------------------------------------------------------------

TEST_F(WalletTest, NowIsUnixSecondsRoundedHalfToEven) {
  struct Case {
    double at;
    int now;
  };
  // kNow is even.
  for (const Case& c :
       {Case{kNow + 0.4999, kNow}, Case{kNow + 0.5, kNow}, Case{kNow + 0.502, kNow + 1},
        Case{kNow + 1.5, kNow + 2}, Case{kNow + 2.5, kNow + 2}, Case{kNow - 0.5, kNow}}) {
    engine::Clock::SetVirtual(c.at);
    EXPECT_EQ(Util::GetNowTime(), c.now) << std::to_string(c.at);
    EXPECT_EQ(Util::GetTimeStamp(), std::to_string(c.now));
    EXPECT_EQ(dm().GetAudioNowTime(), c.now);
    EXPECT_EQ(dm().GetTimeStamp(), std::to_string(c.now));
  }
  EXPECT_EQ(Util::RoundToSeconds(-1500), -2);
  EXPECT_EQ(Util::RoundToSeconds(-500), 0);
  EXPECT_EQ(Util::RoundToSeconds(-501), -1);
}

TEST_F(WalletTest, DayKeysFollowTheLocalDate) {
  // 2024-03-15 15:30 UTC is 00:30 on the 16th in Tokyo.
  ASSERT_TRUE(engine::Clock::SetTimeZone("Asia/Tokyo"));
  engine::Clock::SetVirtual(kNow + 3.5 * 3600);
  EXPECT_EQ(Util::GetNowTime_Day(), "20240316");
  EXPECT_EQ(Util::GetLast_Day(), "20240315");
  ASSERT_TRUE(engine::Clock::SetTimeZone("UTC"));
  EXPECT_EQ(Util::GetNowTime_Day(), "20240315");
  EXPECT_EQ(Util::GetLast_Day(), "20240314");
  engine::Clock::SetVirtual(1709251200);  // 2024-03-01 00:00 UTC: yesterday is in February
  EXPECT_EQ(Util::GetLast_Day(), "20240229");
  engine::Clock::SetVirtual(1704067200);  // 2024-01-01
  EXPECT_EQ(Util::GetLast_Day(), "20231231");
  EXPECT_EQ(Util::getInterNetTime(), "");  // no network date is ever known
}

TEST_F(WalletTest, MinutesSecondsAndMillisecondsReadAsOneNumber) {
  engine::Clock::SetVirtual(kNow);  // 12:00:00.000, the first millisecond of an hour
  EXPECT_EQ(Util::GetNowTime_FF(), 0);
  engine::Clock::SetVirtual(kNow + 34 * 60 + 56);
  engine::Clock::AdvanceVirtualMicros(789000);
  EXPECT_EQ(Util::GetNowTime_FF(), 3456789);
  engine::Clock::SetVirtual(kNow + 3599);
  engine::Clock::AdvanceVirtualMicros(999000);
  EXPECT_EQ(Util::GetNowTime_FF(), 5959999);
}

TEST_F(WalletTest, ALocalDateAndTimeCountsFromTheLocalEpoch) {
  engine::Clock::LocalTime t;
  t.year = 2024;
  t.month = 3;
  t.day = 15;
  t.hour = 12;
  t.millisecond = 999;  // dropped
  EXPECT_EQ(dm().DateTimeToStamp(t), kNow);

  // Berlin was one hour ahead of UTC on 1970-01-01: a winter time gives its Unix time, a
  // summer time one hour more.
  ASSERT_TRUE(engine::Clock::SetTimeZone("Europe/Berlin"));
  t = {};
  t.year = 2024;
  t.month = 1;
  t.day = 15;
  t.hour = 13;
  EXPECT_EQ(dm().DateTimeToStamp(t), engine::Clock::LocalToUnix(2024, 1, 15, 13, 0, 0));
  t.month = 7;
  EXPECT_EQ(dm().DateTimeToStamp(t), engine::Clock::LocalToUnix(2024, 7, 15, 13, 0, 0) + 3600);
}

TEST_F(WalletTest, AMissingSpriteIsNothingAndNoError) {
  engine::Log::Clear();
  EXPECT_EQ(Util::GetResourcesSprite("Img/NoSuch/Sprite", 284, 200), nullptr);
  EXPECT_TRUE(engine::Log::TakeLines().empty());
}

}  // namespace
