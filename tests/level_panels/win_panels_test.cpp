// The win result panel's timings, Next and exit, and the celebration banner's flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPanelTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/MusicController.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/ReadyWinPanel.h"
#include "level_panels/WinPanel.h"

namespace {

// Sets up the sound table and both audio controllers, so that the win sounds are really recorded
// and can be checked against the clock. The tests open a panel, step the time and look at state
// just before and just after each expected moment.
class WinPanelsTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    DataManager& dm = DataManager::Instance();
    dm.dDataAudio = ConfigTable::Parse(
        "sounds\nkey,name,\nui_win,ui_win,\nui_winStar_1,ui_winStar_1,\n"
        "ui_winStar_2,ui_winStar_2,\nui_winStar_3,ui_winStar_3,\n",
        "Data/Audio");
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::GameObject::Create("MusicController")->AddComponent<MusicController>();
    Step();
    // Discards whatever the set-up itself played, so the lists below hold only the panel's sounds.
    engine::Audio::TakePlays();
    // A static flag: a value left by an earlier test would spoil the check that it is still down
    // at first.
    PassLevel::bReadyWinUI = false;
  }
  // When each clip of interest played, in seconds from `start`.
  static std::vector<std::pair<std::string, double>> Sounds(double start) {
    std::vector<std::pair<std::string, double>> out;
    for (const engine::PlayRecord& p : engine::Audio::TakePlays())
      if (p.clip.find("ui_win") != std::string::npos) out.emplace_back(p.clip, p.time - start);
    return out;
  }
};

TEST_F(WinPanelsTest, ThreeStarsLandOnTimeAndNextFollowsTheLast) {
  DataManager& dm = DataManager::Instance();
  DataManager::iSelectNowLv = 30;
  LevelManager& lm = LevelManager::Instance();
  lm.iLevelIndex = 30;
  lm.iStarResult = 3;
  // The score is below the stored best, so the two labels must differ and a mix-up between them
  // would show.
  LevelManager::LevelScore = 5600;
  dm.SaveDBKey(DBKey::LevelScore(30), 7000);
  dm.winCount = 1;  // this win makes it even: the counter counts it
  const double start = Now();
  Open(UIPanelType::Win);
  WinPanel* panel = WinPanel::panel;
  ASSERT_TRUE(panel) << ui().lastError;
  EXPECT_EQ(panel->detail.score_Text->text(), "5600");
  EXPECT_EQ(panel->detail.best_score_Text->text(), "7000");
  auto next = [&] { return panel->detail.Next_Button_Button->gameObject()->activeSelf(); };
  // Open may take time of its own, so the waits are measured from `start` rather than from here.
  // The checks at 2.2 s and 2.3 s enclose the landing at 2.26 s.
  StepFor(2.2 - (Now() - start));
  EXPECT_FALSE(next());
  StepFor(0.1);
  EXPECT_TRUE(next()) << "shown with the third landing, at 2.26 s";
  const std::string key = DBKey::Day("FB_inadsnum");
  // The same method for the counter: 2.26 + 0.5 = 2.76 s lies between the checks at 2.7 s and 2.82
  // s.
  StepFor(2.7 - (Now() - start));
  EXPECT_EQ(dm.GetDBKey(key, 0), 0);
  StepFor(0.12);
  EXPECT_EQ(dm.GetDBKey(key, 0), 1) << "the counter runs 0.5 s after Next shows";

  const auto sounds = Sounds(start);
  // The stars land 0.8 s apart, the first 0.16 s after the win sound.
  const std::vector<std::pair<std::string, double>> expected{{"Audio/ui_win", 0.5},
                                                             {"Audio/ui_winStar_1", 0.66},
                                                             {"Audio/ui_winStar_2", 1.46},
                                                             {"Audio/ui_winStar_3", 2.26}};
  // Must stop the test on a mismatch, because the loop indexes both lists by the same count.
  ASSERT_EQ(sounds.size(), expected.size());
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].first, expected[i].first);
    EXPECT_NEAR(sounds[i].second, expected[i].second, 0.04) << sounds[i].first;
  }
}

TEST_F(WinPanelsTest, NextStartsLevelThreeAfterLevelTwoAndTheMapAfterThree) {
  for (int level : {2, 3}) {
    SCOPED_TRACE(level);
    LevelManager::Instance().iLevelIndex = level;
    LevelManager::Instance().iStarResult = 1;
    Open(UIPanelType::Win);
    ASSERT_TRUE(WinPanel::panel) << ui().lastError;
    WinPanel::panel->OnNext_Button();
    StepFor(0.25);
    DataManager& dm = DataManager::Instance();
    if (level == 2) {
      EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene);
      // Next itself moves the level index on, from 2 to 3.
      EXPECT_EQ(LevelManager::Instance().iLevelIndex, 3);
    } else {
      EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::LevelScene);
    }
    // The scene type and the open panel would otherwise carry over into the pass for level 3.
    TearDown();
    SetUp();
  }
}

TEST_F(WinPanelsTest, TheCelebrationRaisesItsFlagAndCloses) {
  Open(UIPanelType::ReadyWin);
  ReadyWinPanel* banner = ReadyWinPanel::panel;
  ASSERT_TRUE(banner) << ui().lastError;
  EXPECT_TRUE(banner->detail.CELEBRATION_Text);
  // The flag must rise between 1.4 s and 1.55 s after this point.
  StepFor(1.4);
  EXPECT_FALSE(PassLevel::bReadyWinUI);
  StepFor(0.15);
  EXPECT_TRUE(PassLevel::bReadyWinUI);
  // The flag is already up while the banner is still on its way out, so code waiting for it does
  // not wait for the exit to finish.
  EXPECT_EQ(banner->phase(), BasePanel::Phase::Exiting);
}

}  // namespace
