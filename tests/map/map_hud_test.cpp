// The map HUD's set-up bookkeeping, its refresh of the gold counter and the lives-shop button,
// the re-enabled buttons and the gold roll-up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Clock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "map/LevelSceneUI.h"

namespace fs = std::filesystem;

namespace {

// Checks the map HUD against a store, wallet and singletons the tests fill themselves. A test
// either calls a HUD method directly or steps a frame, which runs the HUD's set-up and moves the
// gold roll-up on. Two values must be kept apart: the text on the counter and iNowGold, the amount
// the roll-up climbs from. Set-up copies the wallet into both, so a test that wants its own
// starting amount steps once first and writes iNowGold after that.
class MapHudTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    std::string tmpl = (fs::temp_directory_path() / "fruvelle-map-hud-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    temp_ = tmpl;
    ASSERT_TRUE(engine::Prefs::Open(temp_.string()));
    engine::Clock::SetVirtual(1710504000);
    Reset();
    // These values live in the singletons that Reset has just dropped, so they have to be written
    // after it. Five is the full-lives mark the lives-shop test compares with.
    dm().iLoveMaxAll = 5;
    LevelManager::Instance().ResTime = 1800;
    dm().ChangeSceneType = EnumSceneType::LevelScene;
  }
  void TearDown() override {
    Reset();
    engine::World::Reset();
    engine::TweenManager::Reset();
    engine::Clock::UseRealTime();
    engine::Prefs::Close();
    std::error_code ec;
    fs::remove_all(temp_, ec);
  }
  // Runs both before and after a test, because the singletons and the static HUD handle outlive a
  // test within one process.
  static void Reset() {
    DataManager::ResetInstanceForTests();
    UserManager::ResetInstanceForTests();
    LevelManager::ResetInstanceForTests();
    LevelSceneUI::action.reset();
  }
  static DataManager& dm() { return DataManager::Instance(); }
  static void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine::World::StepHeadless();
  }
  // A HUD with its gold counter and the three buttons, not yet started.
  LevelSceneUI* MakeHud() {
    LevelSceneUI* hud = engine::GameObject::Create("LevelSceneUI")->AddComponent<LevelSceneUI>();
    hud->GoldGameParent = engine::GameObject::Create("Gold")->AddComponent<engine::Text>();
    // The loop walks over the addresses of the three fields, so assigning through the pointer
    // fills the HUD's own handles.
    for (auto* field : {&hud->addGold, &hud->addStar, &hud->SetBtn}) {
      engine::GameObject* node = engine::GameObject::Create("button");
      node->AddComponent<engine::Button>();
      *field = node;
    }
    return hud;
  }

 private:
  fs::path temp_;
};

TEST_F(MapHudTest, SetUpCountsTheStarsOnceTheStoredTotalIsUnknown) {
  UserManager::Instance().iNowPassLevelID = 3;
  // Levels 0, 1 and 3 get two stars and level 4 gets three; level 2 has no record and adds
  // nothing. With three levels passed the sum is 2 + 2 + 2 = 6, while counting level 4 as well
  // would give 9.
  for (int n : {0, 1, 3, 4}) dm().SaveDBKey(DBKey::LevelStar(n), n == 4 ? 3 : 2);
  LevelSceneUI* hud = MakeHud();
  Step();
  EXPECT_EQ(LevelSceneUI::action.get(), hud);
  EXPECT_EQ(dm().GetDBKey("DB_AllLevelStar", -1), 6);  // 0, 1 and 3; level 4 is not passed

  dm().SaveDBKey(DBKey::LevelStar(2), 3);  // a known total is only read
  // A recount by this second HUD would find 9 stars, so the unchanged 6 shows that the stored
  // total was used.
  MakeHud();
  Step();
  EXPECT_EQ(dm().GetDBKey("DB_AllLevelStar", -1), 6);
}

TEST_F(MapHudTest, SetUpEndsTheFunnelStepOfLaterLaunchesOnly) {
  GameController* gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  // Only launch type 2 moves on, to 3; types 1 and 3 stay. A new HUD is made for each pair because
  // the change happens in a HUD's set-up.
  for (const auto& [before, after] : {std::pair{2, 3}, std::pair{1, 1}, std::pair{3, 3}}) {
    gc->launchType = before;
    MakeHud();
    Step();
    EXPECT_EQ(gc->launchType, after) << before;
  }
}

TEST_F(MapHudTest, RefreshShowsTheGoldAndHidesTheLivesShopAtFullLives) {
  LevelSceneUI* hud = MakeHud();
  dm().SaveDBKey("db_gold", 345);
  dm().SaveDBKey("DB_LoveCount", 4);
  hud->RefreshUI();
  EXPECT_EQ(hud->iNowGold, 345);
  EXPECT_EQ(hud->GoldGameParent->text(), "345");
  EXPECT_TRUE(hud->addStar->activeSelf());  // below the maximum it keeps its state

  dm().SaveDBKey("DB_LoveCount", 5);
  hud->RefreshUI();
  EXPECT_FALSE(hud->addStar->activeSelf());
  dm().SaveDBKey("DB_LoveCount", 4);
  UserManager::Instance().AddLoveInfinite(1);  // unlimited lives run (and refill)
  // The button was hidden by the refresh at full lives, and a refresh does not bring it back. It
  // is shown again by hand so that the last check tests the unlimited lives.
  hud->addStar->SetActive(true);
  hud->RefreshUI();
  EXPECT_FALSE(hud->addStar->activeSelf());
}

TEST_F(MapHudTest, InALevelTheDisplayStaysAsItIs) {
  LevelSceneUI* hud = MakeHud();
  // The text and value of 7 differ from the wallet's 99 and from the 5 passed to SetNumber, so a
  // write by any of the four calls would show.
  hud->GoldGameParent->SetText("7");
  hud->iNowGold = 7;
  hud->addGold->GetComponent<engine::Button>()->SetEnabled(false);
  dm().SaveDBKey("db_gold", 99);
  dm().ChangeSceneType = EnumSceneType::GameScene;
  hud->RefreshUI();
  hud->ResEn();
  hud->ShowViewUI();
  hud->SetNumber(hud->GoldGameParent, 5);
  EXPECT_EQ(hud->GoldGameParent->text(), "7");
  EXPECT_EQ(hud->iNowGold, 7);
  EXPECT_FALSE(hud->addGold->GetComponent<engine::Button>()->enabled());
}

TEST_F(MapHudTest, ResEnRewritesTheTextButNotTheShownValue) {
  LevelSceneUI* hud = MakeHud();
  hud->iNowGold = 10;
  dm().SaveDBKey("db_gold", 60);
  hud->ResEn();
  EXPECT_EQ(hud->GoldGameParent->text(), "60");
  // The shown value stays at 10, so a roll-up started later would still climb from 10 although the
  // text already reads 60.
  EXPECT_EQ(hud->iNowGold, 10);
}

TEST_F(MapHudTest, ShowViewUIReenablesTheThreeButtons) {
  LevelSceneUI* hud = MakeHud();
  for (engine::GameObject* node : {hud->addGold.get(), hud->addStar.get(), hud->SetBtn.get()})
    node->GetComponent<engine::Button>()->SetEnabled(false);
  hud->addStar->SetActive(false);
  hud->ShowViewUI();
  for (engine::GameObject* node : {hud->addGold.get(), hud->addStar.get(), hud->SetBtn.get()})
    EXPECT_TRUE(node->GetComponent<engine::Button>()->enabled());
  EXPECT_FALSE(hud->addStar->activeSelf());  // visibility is not touched
}

TEST_F(MapHudTest, TheGoldRollUpClimbsByItsStepThenByOneOnceAFrame) {
  LevelSceneUI* hud = MakeHud();
  // Without this frame the set-up would run inside the loop and overwrite the 100 below with the
  // wallet's amount.
  Step();  // the set-up shows the wallet's 0
  hud->iNowGold = 100;
  dm().SaveDBKey("db_gold", 250);
  hud->IEUpdateGold(30);
  EXPECT_TRUE(hud->isUpdate);
  // The running climb keeps its step of 30; a step of 1 taking over would show up in the list of
  // texts.
  hud->IEUpdateGold(1);  // a second coin while it runs starts nothing
  std::vector<std::string> shown;
  // The first frame shows the starting 100, then five steps of 30 reach 250. The text holds there
  // until isUpdate drops on the eighth frame. The limit of 12 makes a roll-up that never ends fail
  // the test instead of hanging it.
  for (int i = 0; i < 12 && hud->isUpdate; ++i) {
    Step();
    shown.push_back(hud->GoldGameParent->text());
  }
  EXPECT_EQ(shown,
            (std::vector<std::string>{"100", "130", "160", "190", "220", "250", "250", "250"}));
  EXPECT_FALSE(hud->isUpdate);
  EXPECT_EQ(hud->iNowGold, 250);
}

TEST_F(MapHudTest, AZeroStepRollUpStillReachesTheWallet) {
  LevelSceneUI* hud = MakeHud();
  Step();
  hud->iNowGold = 3;
  dm().SaveDBKey("db_gold", 6);
  // A step of 0 adds nothing by itself, so the climb from 3 to 6 has to come from the part that
  // counts by one.
  hud->IEUpdateGold(0);
  for (int i = 0; i < 20 && hud->isUpdate; ++i) Step();
  EXPECT_FALSE(hud->isUpdate);
  EXPECT_EQ(hud->GoldGameParent->text(), "6");
  EXPECT_EQ(hud->iNowGold, 6);
}

TEST_F(MapHudTest, AWalletBelowTheShownGoldLeavesTheText) {
  LevelSceneUI* hud = MakeHud();
  Step();
  hud->GoldGameParent->SetText("500");
  hud->iNowGold = 500;
  dm().SaveDBKey("db_gold", 200);
  hud->IEUpdateGold(10);
  for (int i = 0; i < 5 && hud->isUpdate; ++i) Step();
  // There is no roll-down: the text stays at 500 while iNowGold takes the wallet's 200, so the two
  // differ after the roll-up ends.
  EXPECT_EQ(hud->GoldGameParent->text(), "500");
  EXPECT_EQ(hud->iNowGold, 200);
}

}  // namespace
