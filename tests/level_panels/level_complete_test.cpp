// The level-complete splash: the result stored once at the moment it opens, the retry marker
// cleared, the daily challenges unlocked from level 25 on, the splash animation and sounds,
// shown in place, and the hand-over to the end-of-level bonus after 1.8 s.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPanelTest.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/TrackEntry.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level_panels/TipWinPanel.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int Stored(const std::string& key) {
  return engine::Prefs::GetInt(key, -1);
}

template <typename F>
double StepUntilTrue(F done, double limit = 5) {
  const double start = LevelPanelTest::Now();
  while (!done() && LevelPanelTest::Now() - start < limit) LevelPanelTest::Step();
  return LevelPanelTest::Now() - start;
}

class TipWinTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    DataManager& dm = DataManager::Instance();
    dm.dDataAudio = ConfigTable::Parse("sounds\nkey,name,\ncheer,cheer,\n", "Data/Audio");
    dm.dDataChallenge = dm.LoadData("", "Challenge", false, "");  // a win counts challenges
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
    engine::Audio::TakePlays();  // the title track of the music player's start
    LevelManager& lm = LevelManager::Instance();
    lm.iLevelIndex = 7;
    lm.iStarResult = 2;
    LevelManager::LevelScore = 4321;
  }
  void TearDown() override {
    InitGame::isChina = false;
    LevelPanelTest::TearDown();
  }
  // The start-up object, asleep: only its challenge slots are used.
  InitGame* StartUpObject() {
    engine::GameObject* go = engine::GameObject::Create("InitGame");
    go->SetActive(false);
    InitGame* init = go->AddComponent<InitGame>();
    InitGame::Action = init;
    return init;
  }
};

TEST_F(TipWinTest, StoresTheResultOnceAndPlaysTheCheerAndTheWinMusic) {
  Open(UIPanelType::TipWin);
  ASSERT_TRUE(TipWinPanel::panel) << ui().lastError;
  EXPECT_EQ(Stored("DB_LevelStar_7"), 2);
  EXPECT_EQ(Stored("DB_LevelScore_7"), 4321);
  EXPECT_EQ(Stored("DB_iNowPassLevelID"), 7);

  std::vector<engine::PlayRecord> plays = engine::Audio::TakePlays();
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].clip, "Audio/cheer");
  EXPECT_TRUE(plays[0].oneShot);
  EXPECT_EQ(plays[1].clip, "Audio/music/bg_win");
  EXPECT_TRUE(plays[1].loop);

  // The score goes on rising during the splash: the splash keeps the result of the moment it
  // opened.
  LevelManager::LevelScore = 9000;
  StepFor(2.5);
  EXPECT_EQ(Stored("DB_LevelScore_7"), 4321);
  EXPECT_EQ(Stored("DB_NowPssscore"), 4321);  // a running sum: a second store would double it
}

TEST_F(TipWinTest, AWinEndsTheRetryHelp) {
  engine::Prefs::SetInt("FB_isreplay", 1);
  DataManager::isreplay = true;
  Open(UIPanelType::TipWin);
  EXPECT_EQ(Stored("FB_isreplay"), 0);
  EXPECT_FALSE(DataManager::isreplay);
}

TEST_F(TipWinTest, PlaysItsSplashAnimationByEdition) {
  for (bool china : {false, true}) {
    SCOPED_TRACE(china);
    InitGame::isChina = china;
    Open(UIPanelType::TipWin);
    ASSERT_TRUE(TipWinPanel::panel);
    engine::Skeleton* splash = TipWinPanel::panel->detail.ui_fruvelle_Skeleton.get();
    ASSERT_TRUE(splash);
    ASSERT_TRUE(splash->GetCurrent(0));
    EXPECT_EQ(splash->GetCurrent(0)->animationName(), china ? "add2" : "add");
    StepFor(2.2);
    EXPECT_FALSE(TipWinPanel::panel);
  }
}

TEST_F(TipWinTest, UnlocksTheDailyChallengesOnceFromLevel25) {
  struct Case {
    int level;
    int openBefore;  // "DB_ChallengeOpen"
    int openAfter;
    int slot1;  // "DB_ChallengeID1" after the win (-1: not written)
  };
  const Case cases[] = {
      {24, 0, 0, -1}, {25, 0, 1, 1}, {90, 0, 1, 1}, {25, 1, 1, -1}, {30, 1, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Prefs::DeleteAll();
    StartUpObject();
    engine::Prefs::SetInt("DB_ChallengeOpen", c.openBefore);
    LevelManager::Instance().iLevelIndex = c.level;
    Open(UIPanelType::TipWin);
    ASSERT_TRUE(TipWinPanel::panel);
    EXPECT_FALSE(engine::Log::Contains("UI error :"));
    EXPECT_EQ(Stored("DB_ChallengeOpen"), c.openAfter);
    EXPECT_EQ(Stored("DB_ChallengeID1"), c.slot1);
    StepFor(2.2);
  }
}

TEST_F(TipWinTest, ShowsInPlaceAndHandsOverAfterOnePointEightSeconds) {
  Open(UIPanelType::TipWin);
  TipWinPanel* splash = TipWinPanel::panel;
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->GetUIType(), UIType::STATIC);
  StepFor(0.2);
  EXPECT_EQ(splash->transform()->localPosition(), engine::Vector3(0, 0, 0));  // no slide
  EXPECT_FALSE(LevelManager::Instance().isPlayTipWinUI);

  const double waited = StepUntilTrue([] { return LevelManager::Instance().isPlayTipWinUI; });
  EXPECT_GE(waited, 1.8 - 0.2 - kFrame - 1e-6);
  EXPECT_LT(waited, 1.8 - 0.2 + 1e-5);
  // A static panel does not slide out: it goes once the mask has faded.
  EXPECT_EQ(ui().GetUICount(), 0);
  StepFor(0.2);
  EXPECT_FALSE(TipWinPanel::panel);
}

}  // namespace
