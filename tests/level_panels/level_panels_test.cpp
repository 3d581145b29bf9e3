// The level panels on the panel stack: the start banner opens play after its time and closes
// itself once, the level-complete splash stores the result once, plays its sounds and hands
// over after 1.8 s, the booster-unlock panel unlocks its booster's HUD button, the lose panel
// marks the loss, and the exit and quit confirmations leave by one step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPanelTest.h"
#include "engine/app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/ExitPanel.h"
#include "level_panels/GameQuitPanel.h"
#include "level_panels/LosePanel.h"
#include "level_panels/PausePanel.h"
#include "level_panels/ReadyGoPanel.h"
#include "level_panels/TipWinPanel.h"
#include "level_panels/UnlookPanel.h"

namespace {

constexpr double kFrame = 1.0 / 60;

int Stored(const std::string& key) {
  return engine::Prefs::GetInt(key, -1);
}

// Steps until `done` holds (at most `limit` seconds); the game time it took.
template <typename F>
double StepUntilTrue(F done, double limit = 5) {
  const double start = LevelPanelTest::Now();
  while (!done() && LevelPanelTest::Now() - start < limit) LevelPanelTest::Step();
  return LevelPanelTest::Now() - start;
}

// ---- start banner ------------------------------------------------------------------------------

TEST_F(LevelPanelTest, StartBannerOpensPlayOneSecondAfterItRunsAndThenLeaves) {
  Open(UIPanelType::ReadyGo);
  ASSERT_TRUE(ReadyGoPanel::panel) << ui().lastError;
  ReadyGoPanel* banner = ReadyGoPanel::panel;
  EXPECT_EQ(Live<ReadyGoPanel>(UIPanelType::ReadyGo), banner);
  EXPECT_FALSE(PassLevel::isLevelStart);

  const double waited = StepUntilTrue([] { return PassLevel::isLevelStart; });
  EXPECT_GE(waited, 1.0 - kFrame - 1e-6);  // the frame of the set-up counts
  EXPECT_LT(waited, 1.0 + 1e-5);
  // Play is open at the closing step, while the banner is only beginning its exit.
  ASSERT_TRUE(ReadyGoPanel::panel);
  EXPECT_EQ(banner->phase(), BasePanel::Phase::Exiting);
  EXPECT_TRUE(banner->bClose);

  StepFor(1.0);
  EXPECT_FALSE(ReadyGoPanel::panel);
  EXPECT_EQ(ui().GetUICount(), 0);
}

TEST_F(LevelPanelTest, StartBannerClosesOnlyItselfEvenWhenItsClosingRunsTwice) {
  Open(UIPanelType::Pause);
  StepFor(0.6);
  Open(UIPanelType::ReadyGo);
  ASSERT_TRUE(ReadyGoPanel::panel);
  ReadyGoPanel::panel->StartRoutine(ReadyGoPanel::panel->IEClose());  // a second closing
  StepFor(1.2);
  EXPECT_TRUE(PassLevel::isLevelStart);
  StepFor(1.5);
  EXPECT_FALSE(ReadyGoPanel::panel);
  // The pause panel below came back and stays.
  ASSERT_EQ(ui().GetUICount(), 1);
  EXPECT_TRUE(PausePanel::panel);
  EXPECT_EQ(PausePanel::panel->phase(), BasePanel::Phase::Shown);
}

// ---- level-complete splash ----------------------------------------------------------------------

class TipWinTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    DataManager::Instance().dDataAudio =
        ConfigTable::Parse("sounds\nkey,name,\ncheer,cheer,\n", "Data/Audio");
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
    engine::Audio::TakePlays();  // the title track of the music player's start
    LevelManager& lm = LevelManager::Instance();
    lm.iLevelIndex = 7;
    lm.iStarResult = 2;
    LevelManager::LevelScore = 4321;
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

  // The score goes on rising during the splash (the bonus has not started yet, but nothing
  // stops it): the splash keeps the result of the moment it opened.
  LevelManager::LevelScore = 9000;
  StepFor(2.5);
  EXPECT_EQ(Stored("DB_LevelScore_7"), 4321);
  EXPECT_EQ(Stored("DB_NowPssscore"), 4321);  // a running sum: a second store would double it
}

TEST_F(TipWinTest, ShowsInPlaceAndHandsOverAfterOnePointEightSeconds) {
  Open(UIPanelType::TipWin);
  TipWinPanel* splash = TipWinPanel::panel;
  ASSERT_TRUE(splash);
  EXPECT_EQ(splash->GetUIType(), UIType::STATIC);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(splash->transform()->localPosition().y, 0);  // no slide

  const double waited = StepUntilTrue([] { return LevelManager::Instance().isPlayTipWinUI; });
  EXPECT_GE(waited, 1.8 - 0.2 - kFrame - 1e-6);
  EXPECT_LT(waited, 1.8 - 0.2 + 1e-5);
  // A static panel does not slide out: it goes at once.
  StepFor(0.5);
  EXPECT_FALSE(TipWinPanel::panel);
  EXPECT_EQ(ui().GetUICount(), 0);
}

// ---- booster unlock
// -------------------------------------------------------------------------------

TEST_F(LevelPanelTest, UnlockClaimUnlocksTheBoosterOfFreeDropsIdOnTheHud) {
  GamePanelUI* hud = engine::GameObject::Create("GamePanelUI")->AddComponent<GamePanelUI>();
  auto button = [](const char* name) {
    auto* b = engine::GameObject::Create(name)->AddComponent<engine::Button>();
    b->SetInteractable(false);
    return b;
  };
  hud->Skill2_Btn = button("Skill2_Btn");
  hud->Skill4_Btn = button("Skill4_Btn");
  DataManager::Instance().FreeDropsID = 2;  // the shuffle: HUD button Skill4_Btn

  Open(UIPanelType::Unlook);
  UnlookPanel* panel = UnlookPanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  EXPECT_EQ(panel->index, 2);
  ASSERT_TRUE(panel->SkillImg);
  EXPECT_EQ(panel->SkillImg->sprite(),
            engine::Resources::TryLoadSprite("Img/ShowIcon/boosters_icon_2"));

  panel->OnS_ClaimButton();
  EXPECT_TRUE(hud->Skill4_Btn->interactable());
  EXPECT_FALSE(hud->Skill2_Btn->interactable());
  EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
}

// ---- lose panel
// -----------------------------------------------------------------------------------

TEST_F(LevelPanelTest, LosePanelMarksTheLevelLostWhenItOpens) {
  EXPECT_FALSE(PassLevel::isLoseFlag);
  Open(UIPanelType::Lose);
  ASSERT_TRUE(LosePanel::panel) << ui().lastError;
  EXPECT_TRUE(PassLevel::isLoseFlag);
}

TEST_F(LevelPanelTest, LoseRetryAndCloseSetTheReplayRequest) {
  struct Case {
    int level;
    bool close;
    bool replayRequest;  // back to the map with bReplay and iReplay
  };
  for (const Case c : {Case{1, false, false}, Case{2, false, false}, Case{3, false, true},
                       Case{2, true, true}, Case{40, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.close ? " close" : " retry"));
    DataManager::ResetInstanceForTests();
    DataManager::isreplay = false;
    DataManager::iSelectNowLv = c.level;
    LevelManager::Instance().iLevelIndex = c.level == 1 ? 0 : c.level;  // level 1: not yet set
    LosePanel* panel = engine::GameObject::Create("Lose")->AddComponent<LosePanel>();
    if (c.close)
      panel->OnS_CloseButton();
    else
      panel->OnRetryt_Button();
    DataManager& dm = DataManager::Instance();
    EXPECT_TRUE(DataManager::isreplay);
    EXPECT_EQ(dm.bReplay, c.replayRequest);
    if (c.replayRequest) {
      EXPECT_EQ(dm.iReplay, LevelManager::Instance().iLevelIndex);
      EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
    } else {
      EXPECT_EQ(LevelManager::Instance().iLevelIndex, c.level);
      EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene);
    }
  }
}

// ---- pause
// ------------------------------------------------------------------------------------------

TEST_F(LevelPanelTest, PausePanelPublishesItselfWhenItOpens) {
  Open(UIPanelType::Pause);
  ASSERT_TRUE(PausePanel::panel) << ui().lastError;
  EXPECT_EQ(Live<PausePanel>(UIPanelType::Pause), PausePanel::panel.get());
}

// ---- exit and quit
// -------------------------------------------------------------------------------

TEST_F(LevelPanelTest, ExitConfirmQuitsFromTheTitleAndTheStartScene) {
  for (EnumSceneType scene : {EnumSceneType::None, EnumSceneType::MainScene}) {
    DataManager::Instance().ChangeSceneType = scene;
    ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
    panel->OnSure_Button();
    EXPECT_TRUE(engine::App::quitRequested());
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, scene);
  }
}

TEST_F(LevelPanelTest, ExitConfirmLeavesAMapOrALevelByOneStep) {
  struct Case {
    EnumSceneType from, to;
  };
  for (const Case c : {Case{EnumSceneType::LevelScene, EnumSceneType::MainScene},
                       Case{EnumSceneType::GameScene, EnumSceneType::LevelScene},
                       Case{EnumSceneType::LevelEditor, EnumSceneType::LevelScene}}) {
    SCOPED_TRACE(int(c.from));
    DataManager::Instance().ChangeSceneType = c.from;
    ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
    panel->OnSure_Button();
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, c.to);
  }
}

TEST_F(LevelPanelTest, ExitConfirmEndsTheFirstLaunchFunnelStepAndAPendingReplay) {
  GameController* gc = engine::GameObject::Create("GameController")->AddComponent<GameController>();
  ASSERT_EQ(GameController::Instance.get(), gc);
  DataManager& dm = DataManager::Instance();
  dm.ChangeSceneType = EnumSceneType::GameScene;
  dm.bOpenReplay = true;
  gc->launchType = 1;
  ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
  panel->OnSure_Button();
  EXPECT_EQ(gc->launchType, 3);
  EXPECT_FALSE(dm.bOpenReplay);

  gc->launchType = 2;  // only the first launch's step changes
  dm.ChangeSceneType = EnumSceneType::GameScene;
  panel->OnSure_Button();
  EXPECT_EQ(gc->launchType, 2);
}

TEST_F(LevelPanelTest, ExitContinueAndCloseOnlyCloseThePanel) {
  for (int which = 0; which < 2; ++which) {
    Open(UIPanelType::Exit);
    ASSERT_TRUE(ExitPanel::panel) << ui().lastError;
    ExitPanel* panel = ExitPanel::panel;
    const EnumSceneType before = DataManager::Instance().ChangeSceneType;
    if (which == 0)
      panel->OnContinue_Button();
    else
      panel->OnS_Close_Button();
    EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, before);
    StepFor(1.0);
    EXPECT_FALSE(ExitPanel::panel);
  }
}

TEST_F(LevelPanelTest, GameQuitKeepAndCloseCloseAndQuitEndsTheApp) {
  for (int which = 0; which < 2; ++which) {
    Open(UIPanelType::GameQuit);
    ASSERT_TRUE(GameQuitPanel::panel) << ui().lastError;
    GameQuitPanel* panel = GameQuitPanel::panel;
    if (which == 0)
      panel->OnkeepButton();
    else
      panel->OnS_CloseButton();
    EXPECT_EQ(panel->phase(), BasePanel::Phase::Exiting);
    StepFor(1.0);
    EXPECT_FALSE(GameQuitPanel::panel);
    EXPECT_EQ(ui().GetUICount(), 0);
  }
  Open(UIPanelType::GameQuit);
  GameQuitPanel::panel->OnQuitButton();
  EXPECT_TRUE(engine::App::quitRequested());
}

}  // namespace
