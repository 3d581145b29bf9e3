// The level's pause through the driver: the back key (Escape, and F) opening the pause panel
// and closing it again, nothing during the start banner and the tutorial overlay, the pause
// button, and the pause after a return from the background ("houtaiPause" 1), refused while
// the board is still busy for more than the 2 s it waits.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "hud/BackKeyPanels.h"
#include "tests/common/DriverRun.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class LevelPauseTest : public driver_test::StoreDirTest {
 protected:
  std::vector<Json> Run(const std::string& script) {
    return driver_test::RunDriver(dir_, script, "--seed 3 --lang English");
  }
};

// The types on the panel stack, bottom first.
std::vector<std::string> Types(const Json& panels) {
  std::vector<std::string> out;
  for (const Json& p : panels["panels"]) out.push_back(p["type"].get<std::string>());
  return out;
}

using Types_ = std::vector<std::string>;

TEST_F(LevelPauseTest, TheBackKeyPausesClosesThePauseAndPausesAgain) {
  // Level 8 has neither a tutorial nor a hint panel.
  std::vector<Json> a =
      Run("level 8\nframes 10\nkey back\nframes 2\npanels\nwait 4\nkey back\nwait 1\npanels\n"
          "key back\nwait 1\npanels\nkey F\nwait 1\npanels\n");
  ASSERT_EQ(a.size(), 15u);
  EXPECT_EQ(Types(a[4]), Types_({"ReadyGo"})) << "nothing opens over the start banner";
  EXPECT_EQ(Types(a[8]), Types_({"Pause"})) << a[8].dump();
  EXPECT_EQ(Types(a[11]), Types_{}) << "the back key closes the pause panel: " << a[11].dump();
  EXPECT_EQ(Types(a[14]), Types_({"Pause"})) << "the F key is a back key: " << a[14].dump();
}

TEST_F(LevelPauseTest, TheBackKeyDuringTheTutorialOpensNothing) {
  std::vector<Json> a = Run("level 1\nwait 4\ntutorial\nkey back\nwait 1\npanels\n");
  ASSERT_EQ(a.size(), 6u);
  ASSERT_TRUE(a[2]["tutorial"].is_object()) << a[2].dump();
  EXPECT_EQ(Types(a[5]), Types_{}) << a[5].dump();
}

TEST_F(LevelPauseTest, ThePauseButtonOpensThePausePanel) {
  std::vector<Json> a = Run("level 8\nwait 4\npress GamePanelUI/Top/PauseButton\nwait 1\npanels\n");
  ASSERT_EQ(a.size(), 5u);
  EXPECT_FALSE(a[2].contains("error")) << a[2].dump();
  EXPECT_EQ(Types(a[4]), Types_({"Pause"})) << a[4].dump();
}

TEST_F(LevelPauseTest, AReturnFromTheBackgroundPausesTheLevel) {
  std::vector<Json> a =
      Run("level 8\nwait 4\napp pause\nwait 1\npanels\napp resume\nframes 3\npanels\n"
          "prefs get houtaiPause\n");
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(Types(a[4]), Types_{}) << "going to the background does nothing";
  EXPECT_EQ(Types(a[7]), Types_({"Pause"})) << a[7].dump();
  EXPECT_EQ(a[8]["value"], 1) << a[8].dump();
}

TEST_F(LevelPauseTest, AReturnDuringTheStartBannerOrTheTutorialDoesNotPause) {
  std::vector<Json> a =
      Run("level 8\nframes 10\napp pause\napp resume\nwait 3\npanels\nlevel 1\nwait 4\n"
          "app pause\napp resume\nwait 3\npanels\n");
  ASSERT_EQ(a.size(), 12u);
  EXPECT_EQ(Types(a[5]), Types_{}) << a[5].dump();
  EXPECT_EQ(Types(a[11]), Types_{}) << a[11].dump();
}

TEST(BackKeyPanels, TheTableListsThePanelsTheBackKeyCloses) {
  for (UIPanelType t : {UIPanelType::Pause, UIPanelType::Hint, UIPanelType::Play,
                        UIPanelType::GameQuit, UIPanelType::BuySkill, UIPanelType::BuyGold})
    EXPECT_TRUE(IsBackKeyPanel(t));
  for (UIPanelType t : {UIPanelType::ReadyGo, UIPanelType::Lose, UIPanelType::LoseBuyStep,
                        UIPanelType::TipWin, UIPanelType::Unlook})
    EXPECT_FALSE(IsBackKeyPanel(t));
  EXPECT_EQ(BackKeyPanels().size(), 15u);
}

TEST_F(LevelPauseTest, AReturnWhileTheBoardCascadesPausesOnceItHasSettled) {
  // Level 1 without its tutorial: the swap of (2, 4) and (3, 4) clears a line and more falls.
  std::vector<Json> a =
      Run("level 1\nwait 4\npress Guide/GuideUI/skipBtnObj\nwait 1\nswap 2 4 3 4\napp pause\n"
          "app resume\nframes 1\npanels\nwait 2\npanels\n");
  ASSERT_EQ(a.size(), 11u);
  EXPECT_EQ(a[4]["exchanged"], true) << a[4].dump();
  EXPECT_EQ(Types(a[8]), Types_{}) << "not while the board moves: " << a[8].dump();
  EXPECT_EQ(Types(a[10]), Types_({"Pause"})) << a[10].dump();
}

}  // namespace
