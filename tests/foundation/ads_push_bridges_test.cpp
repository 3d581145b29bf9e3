// The advertising and notification bridges: the plug-in's answer is parsed strictly and only
// touches the request flags, and the pause planner plans the lives reminder once a run.
#include <gtest/gtest.h>

#include "FoundationTest.h"
#include "engine/core/GameObject.h"
#include "engine/services/Clock.h"
#include "foundation/AdsManager.h"
#include "foundation/DataManager.h"
#include "foundation/GamePush.h"
#include "foundation/UserManager.h"

namespace {

// Pins the clock to a fixed second so planned times can be compared exactly. The static video flag
// is cleared on both sides because ResetFoundationState does not cover it.
class BridgesTest : public FoundationTest {
 protected:
  void SetUp() override {
    FoundationTest::SetUp();
    engine::Clock::SetVirtual(1710504000);
    AdsManager::bIsVideoAd = false;
  }
  void TearDown() override {
    AdsManager::bIsVideoAd = false;
    engine::Clock::UseRealTime();
    FoundationTest::TearDown();
  }
};

// The part before the comma must be a plain number, so "6 ,true" fails on its space. After the
// comma, case and spaces do not matter. Code 6 insists on true or false, while 9 is accepted with
// any text.
TEST_F(BridgesTest, ThePluginsAnswerIsParsedStrictly) {
  auto* ads = engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
  struct Case {
    const char* msg;
    bool accepted;
  } cases[] = {{"6,true", true},     {"6, T r U e", true}, {"7,false", true},
               {"9,anything", true}, {"6", false},         {"x,true", false},
               {",true", false},     {"6,maybe", false},   {"6 ,true", false}};
  for (const Case& c : cases) EXPECT_EQ(ads->invokeMetaCallback(c.msg), c.accepted) << c.msg;
  // "6,true" was accepted above, yet the flag stays down: an answer counts only while a request is
  // open.
  EXPECT_FALSE(AdsManager::bIsVideoAd) << "no video was asked for";

  ads->OpenPlatformShowVideo(2);
  EXPECT_TRUE(ads->bOpenVideoAward);
  ads->invokeMetaCallback("6,TRUE");
  EXPECT_TRUE(AdsManager::bIsVideoAd);
  // Code 7 ends the request, where code 6 granted the reward.
  ads->invokeMetaCallback("7,true");
  EXPECT_FALSE(ads->bOpenVideoAward);
}

TEST_F(BridgesTest, TheLivesReminderIsPlannedOnceARunAndTheDayRemindersAtEveryPause) {
  DataManager& dm = DataManager::Instance();
  auto* push = engine::GameObject::Create("GamePush")->AddComponent<GamePush>();
  dm.SaveDBKey("DB_LoveCount", 5);
  push->OnApplicationPause(true);
  EXPECT_EQ(push->planned.size(), 4u) << "five lives: the day reminders only";
  // Times are in seconds, 86400 to the day: the first day reminder falls one day ahead and the
  // last five.
  EXPECT_EQ(push->planned.front(), 1710504000 + 86400);
  EXPECT_EQ(push->planned.back(), 1710504000 + 5 * 86400);

  dm.SaveDBKey("DB_LoveCount", 2);
  UserManager::Instance().AddLoveInfinite(1);
  push->OnApplicationPause(true);
  EXPECT_EQ(push->planned.size(), 4u) << "unlimited lives: no lives reminder";

  dm.SaveDBKey("DB_LoveInfinite", 0);
  dm.SaveDBKey("DB_LoveCount", 2);  // unlimited lives had filled them
  dm.SaveDBKey("DB_FullLoveTime", 1710504000 + 3600);
  push->OnApplicationPause(false);
  push->OnApplicationPause(true);
  ASSERT_EQ(push->planned.size(), 5u);
  // An hour ahead is sooner than the first day reminder, so the lives reminder heads the list.
  EXPECT_EQ(push->planned.front(), 1710504000 + 3600);
  push->OnApplicationPause(true);
  // Back from five to four: each pause replaces the plan instead of adding to it.
  EXPECT_EQ(push->planned.size(), 4u) << "once a run";

  // Today at an hour: the date form gives the same time as the hour form.
  EXPECT_TRUE(push->NotificationMessage("x", 2030, 1, 1, 12, 0, 0, false, 1));
  // 2020 lies before the pinned clock, and a time already past is refused.
  EXPECT_FALSE(push->NotificationMessage("x", 2020, 1, 1, 12, 0, 0, false, 1));
  // The counter is static and may already have moved, so only its increase is checked.
  const int before = GamePush::iPushIDCount;
  FruvelleLocalNotification::SendNotification(
      60, "t", "m", 0, true, true, true, "icon",
      FruvelleLocalNotification::NotificationExecuteMode::Exact);
  EXPECT_EQ(GamePush::iPushIDCount, before + 1);
}

}  // namespace
