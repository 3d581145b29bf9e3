// The pause panel's switches and ways out, and the exit confirmation's interstitial counter.
#include <gtest/gtest.h>

#include <string>

#include "LevelPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level_panels/ExitPanel.h"
#include "level_panels/PausePanel.h"

namespace {

// Drives the pause panel's switches and exits by calling its handlers, and counts interstitial
// openings on bare exit panels. Results are read from DataManager: live switches, stored keys, the
// replay request and the wanted scene. Music and sound controllers are created before any panel,
// so that the switches have something to act on. A panel must be closed or destroyed before the
// same test opens another.
class PauseExitTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    Step();
  }
  PausePanel* OpenPause(int level) {
    LevelManager::Instance().iLevelIndex = level;
    Open(UIPanelType::Pause);
    EXPECT_TRUE(PausePanel::panel) << ui().lastError;
    return PausePanel::panel.get();
  }
};

TEST_F(PauseExitTest, PauseShowsItsLevelAndOpensWithTheMusicOff) {
  DataManager& dm = DataManager::Instance();
  dm.MusicSwitch = false;
  PausePanel* pause = OpenPause(12);
  ASSERT_TRUE(pause);
  EXPECT_EQ(pause->detail.Game_Interface_Pause1_Text->text(), "Level 12");
  // The scrollbar runs against the switch: 1 is off and 0 is on. The stored key does too, so music
  // off is stored as 1.
  EXPECT_FLOAT_EQ(pause->detail.Scrollbar_Music_ft_Scrollbar->value(), 1);
  EXPECT_FLOAT_EQ(pause->detail.Scrollbar_Sound_ft_Scrollbar->value(), 0);
  // Placing the scrollbar for a switch that is off must not count as a tap, which would turn the
  // music back on.
  EXPECT_FALSE(dm.MusicSwitch);
  EXPECT_EQ(dm.GetDBKey("MusicSwitch", 0), 1);
  EXPECT_TRUE(pause->initFlag);
}

TEST_F(PauseExitTest, TwoTapsOnASwitchRestoreItAndEachTapStoresIt) {
  DataManager& dm = DataManager::Instance();
  PausePanel* pause = OpenPause(3);
  ASSERT_TRUE(pause);
  pause->OnS_Muisc_Button2();
  EXPECT_FALSE(dm.MusicSwitch);
  EXPECT_EQ(dm.GetDBKey("MusicSwitch", 0), 1);
  EXPECT_FLOAT_EQ(pause->detail.Scrollbar_Music_ft_Scrollbar->value(), 1);
  pause->OnS_Muisc_Button2();
  EXPECT_TRUE(dm.MusicSwitch);
  // The fallback is 1, the opposite of the expected value, so a key that was never stored cannot
  // pass.
  EXPECT_EQ(dm.GetDBKey("MusicSwitch", 1), 0);
  pause->OnS_Sound_Button2();
  EXPECT_FALSE(dm.SoundSwitch);
  pause->OnS_Sound_Button2();
  EXPECT_TRUE(dm.SoundSwitch);
  EXPECT_FLOAT_EQ(pause->detail.Scrollbar_Sound_ft_Scrollbar->value(), 0);
}

TEST_F(PauseExitTest, ResumeClearsAPendingBackgroundPause) {
  DataManager& dm = DataManager::Instance();
  for (int stored : {1, 2}) {
    dm.SaveDBKey("houtaiPause", stored);
    PausePanel* pause = OpenPause(3);
    ASSERT_TRUE(pause);
    pause->OnResumeButton();
    // Only a stored 1 is pending and goes to 0; a 2 is left as it is.
    EXPECT_EQ(dm.GetDBKey("houtaiPause", -1), stored == 1 ? 0 : 2);
    StepFor(1);
  }
}

TEST_F(PauseExitTest, ResetAsksTheMapForTheLevelAndQuitDropsAPendingRequest) {
  DataManager& dm = DataManager::Instance();
  PausePanel* pause = OpenPause(9);
  ASSERT_TRUE(pause);
  pause->OnReset();
  EXPECT_TRUE(dm.bReplay);
  // Reset does not restart the level itself. It leaves the level number and a flag for the map,
  // then asks for the map scene.
  EXPECT_EQ(dm.iReplay, 9);
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
  EXPECT_EQ(dm.GetDBKey("houtaiPause", -1), 0);
  ui().ClearUI();
  engine::DestroyImmediate(pause->gameObject());
  PausePanel::panel.reset();
  Step();

  dm.bReplay = true;  // pending from before
  dm.ChangeSceneType = EnumSceneType::GameScene;
  pause = OpenPause(9);
  ASSERT_TRUE(pause);
  pause->OnQuit();
  // Quit goes to the same scene as Reset, so a flag left set would make the map start the level
  // again.
  EXPECT_FALSE(dm.bReplay);
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
}

TEST_F(PauseExitTest, TheExitCounterCountsEverySecondOpeningFromLevel24) {
  DataManager& dm = DataManager::Instance();
  const std::string key = DBKey::Day("FB_inadsnum");
  // Below level 24 neither the opening count nor the daily count moves.
  DataManager::iSelectNowLv = 23;
  for (int i = 0; i < 2; ++i) {
    ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
    panel->showInterstitial();
  }
  EXPECT_EQ(dm.exitCount, 0);
  EXPECT_EQ(dm.GetDBKey(key, 0), 0);
  DataManager::iSelectNowLv = 24;
  // The daily count rises on even openings: exitCount goes 1, 2, 3, 4 and the stored count reads
  // 0, 1, 1, 2.
  int expected[] = {0, 1, 1, 2};
  for (int i = 0; i < 4; ++i) {
    ExitPanel* panel = engine::GameObject::Create("Exit")->AddComponent<ExitPanel>();
    panel->showInterstitial();
    EXPECT_EQ(dm.GetDBKey(key, 0), expected[i]) << i;
  }
  dm.SaveDBKey("db_ADFree", 1);
  for (int i = 0; i < 2; ++i)
    engine::GameObject::Create("Exit")->AddComponent<ExitPanel>()->showInterstitial();
  // Ad-free players still add to exitCount, from 4 to 6, but the daily count stays at 2.
  EXPECT_EQ(dm.exitCount, 6);
  EXPECT_EQ(dm.GetDBKey(key, 0), 2);
}

}  // namespace
