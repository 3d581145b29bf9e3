// The services of the shop and meta subsystems that the foundation relies on: the video
// counter of the purchase manager, the language choice, the challenge claim and the debug
// commands of the gift-code box.
#include <gtest/gtest.h>

#include <string>

#include "FoundationTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/Ads.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "meta/CdKey2UI.h"
#include "meta/CdKeyPanel.h"
#include "meta/ChallengeObj.h"
#include "meta/GameActivity.h"
#include "meta/SelectLanguagePanel.h"
#include "shop/PayManager.h"

using engine::GameObject;
using engine::Prefs;

namespace {

class NeighbourServicesTest : public FoundationTest {
 protected:
  void TearDown() override {
    engine::Clock::UseRealTime();
    engine::Clock::SetTimeZone("");
    FoundationTest::TearDown();
  }
  DataManager& dm() { return DataManager::Instance(); }
};

// Finishes a rewarded video the game showed for a placement, as the ads service reports it.
void WatchVideo(const char* placement) {
  engine::Ads::SetRewardedVideoSeconds(0);
  ASSERT_TRUE(engine::Ads::ShowRewardedVideo(placement));
  engine::Ads::Pump();
}

TEST_F(NeighbourServicesTest, EveryFinishedVideoCountsForTheDay) {
  engine::Clock::SetTimeZone("UTC");
  engine::Clock::SetVirtual(1706745600);  // 2024-02-01
  PayManager* pay = GameObject::Create("PayManager")->AddComponent<PayManager>();
  ASSERT_EQ(PayManager::pay.get(), pay);
  WatchVideo("winPlay");
  pay->VideoCallBack("winPlay");
  WatchVideo("BuyLives");
  pay->VideoCallBack("BuyLives");
  pay->VideoCallBack("BuyLives");  // paid already: not counted again
  EXPECT_EQ(dm().GetDBKey("FB_adsnum20240201", 0), 2);
  engine::Clock::AdvanceVirtual(86400 * 1000.0);
  WatchVideo("BuyLives");
  pay->VideoCallBack("BuyLives");
  EXPECT_EQ(dm().GetDBKey("FB_adsnum20240202", 0), 1);
  EXPECT_EQ(dm().GetDBKey("FB_adsnum20240201", 0), 2);
  engine::Ads::Reset();
}

TEST_F(NeighbourServicesTest, ChoosingALanguageSetsAndStoresItsColumn) {
  auto* panel = GameObject::Create("SelectLanguage")->AddComponent<SelectLanguagePanel>();
  panel->SelectKorean(false);
  EXPECT_FALSE(Prefs::HasKey("DB_language"));
  panel->SelectKorean(true);
  EXPECT_EQ(DataManager::Language, "Korean");
  EXPECT_EQ(dm().GetDBKey("DB_language", ""), "Korean");
  panel->SelectTraditional_Chinese(true);
  EXPECT_EQ(dm().GetDBKey("DB_language", ""), "Traditional_Chinese");
  // The next language load puts back the stored choice.
  DataManager::Language = "English";
  dm().LoadLanguage(nullptr);
  EXPECT_EQ(DataManager::Language, "Traditional_Chinese");
}

TEST_F(NeighbourServicesTest, ClaimingAChallengeEmptiesItsSlotAndAddsOneADay) {
  GameObject::Create("InitGame")->AddComponent<InitGame>();
  engine::World::StepHeadless();
  // Start-up already added today's first challenge; the claim below must be free to add one.
  engine::Prefs::DeleteKey(DBKey::Day("DB_OpenToDayUI"));
  dm().SaveDBKey("DB_ChallengeID1", 1);
  dm().SaveDBKey("DB_ChallengeID2", 5);
  dm().SaveDBKey("DB_ChallengeID3", 6);
  dm().dDataChallenge = dm().LoadData("", "Challenge", false, "");
  auto* row = GameObject::Create("Row")->AddComponent<ChallengeObj>();
  row->index = 2;
  row->iNowID = 5;
  row->brewardok = true;  // its counter reached the target
  row->Btn1();
  const int added = dm().GetDBKey("DB_ChallengeID2", 0);
  EXPECT_NE(added, 0);  // refilled with a new id
  EXPECT_NE(added, 1);
  EXPECT_NE(added, 6);
  EXPECT_EQ(dm().GetDBKey(DBKey::Day("DB_OpenToDayUI"), 0), 1);
  // A second claim on the same day adds nothing.
  row->brewardok = true;
  row->Btn1();
  EXPECT_EQ(dm().GetDBKey("DB_ChallengeID2", -1), 0);
}

TEST_F(NeighbourServicesTest, GiftCodeCommands) {
  dm().SaveDBKey("db_gold", 10);
  CdKeyPanel::GMRun("tromp ");  // not exactly "tromp": nothing
  CdKeyPanel::GMRun("Tromp");
  EXPECT_EQ(dm().GetDBKey("db_gold", 0), 10);
  CdKeyPanel::GMRun("tromp");
  EXPECT_TRUE(Prefs::Dump().empty());

  CdKeyPanel::GMRun("vukt 3");
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(dm().GetDBKey(DBKey::LevelStar(level), 0), 3);
    EXPECT_EQ(dm().GetDBKey(DBKey::LevelScore(level), 0), 88888);
  }
  EXPECT_FALSE(Prefs::HasKey(DBKey::LevelStar(4)));
  EXPECT_EQ(dm().GetDBKey("DB_iNowPassLevelID", 0), 3);
  CdKey2UI::GMRun("vukt 2");  // the twins run the same interpreter; progress is not lowered
  EXPECT_EQ(dm().GetDBKey("DB_iNowPassLevelID", 0), 3);

  // A number-taking word without a usable number stops before anything changes.
  for (const char* bad : {"vukt", "vukt five", "qaj vukt", "vukt 99999999999"}) {
    CdKeyPanel::GMRun(bad);
    EXPECT_FALSE(Prefs::HasKey(DBKey::LevelStar(5))) << bad;
  }
  CdKeyPanel::GMRun("gwub 99 vukt");  // gwub 99 ends the run before vukt
  EXPECT_FALSE(Prefs::HasKey(DBKey::LevelStar(99)));
}

TEST_F(NeighbourServicesTest, TheTimedEventManagerStartsEmpty) {
  auto* activity = GameObject::Create("GameActivity")->AddComponent<GameActivity>();
  EXPECT_EQ(GameActivity::activity.get(), activity);
  EXPECT_TRUE(activity->isopeninfinite_power);
  EXPECT_EQ(activity->iNowActivity, 0);
  EXPECT_EQ(activity->infinite_power_id, 0);
  EXPECT_TRUE(activity->LActivateNumber.empty());
  activity->FirstActivate();
}

}  // namespace
