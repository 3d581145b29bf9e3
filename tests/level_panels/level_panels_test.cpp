// The level panels on the panel stack that are still stand-ins: the booster-unlock panel
// unlocks its booster's HUD button, the lose panel marks the loss, and the exit and quit
// confirmations leave by one step. (The start banner, the level-complete splash and the pause
// panel have files of their own.)
#include <gtest/gtest.h>

#include <string>

#include "LevelPanelTest.h"
#include "engine/app/App.h"
#include "engine/core/GameObject.h"
#include "engine/res/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/DataManager.h"
#include "foundation/GameController.h"
#include "hud/GamePanelUI.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/ExitPanel.h"
#include "level_panels/GameQuitPanel.h"
#include "level_panels/LosePanel.h"
#include "level_panels/UnlookPanel.h"

namespace {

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
