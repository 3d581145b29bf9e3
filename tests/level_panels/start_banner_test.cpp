// The start banner: its goal text by level type from "levelSelect" and "Language" (the
// variant rows of levels 1 to 100, the number in place of "%s" by type, "BR" as a line
// break), its sounds and the count of level starts, the close after iCloseTime that opens play
// exactly once, its own slides, and a set-up that fails but still opens play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelPanelTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "level_panels/PausePanel.h"
#include "level_panels/ReadyGoPanel.h"

namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::string> Clips() {
  std::vector<std::string> out;
  for (const engine::PlayRecord& r : engine::Audio::TakePlays()) out.push_back(r.clip);
  return out;
}

template <typename F>
double StepUntilTrue(F done, double limit = 5) {
  const double start = LevelPanelTest::Now();
  while (!done() && LevelPanelTest::Now() - start < limit) LevelPanelTest::Step();
  return LevelPanelTest::Now() - start;
}

class StartBannerTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    DataManager& dm = DataManager::Instance();
    dm.dDataLevelSelect = ConfigTable::Parse(
        "levels\nlevel,type,iNumber,\n"
        "7,1,12,\n7_1,2,30,\n8,8,5,\n9,6,4,\n10,7,3,\n26,9,40,\n26_1,1,99,\n100,1,7,\n100_1,10,8,\n"
        "101,5,6,\n101_1,1,1,\n40,3,9,\n",
        "Data/levelSelect");
    dm.dDataLanguage = ConfigTable::Parse(
        "texts\nkey,English,French,\n"
        "Level_Type_1,Collect %s pieces!BRGo,Collectez %s !,\n"
        "Level_Type_2,Break %s|now,Cassez %s,\n"
        "Level_Type_3,Spread %s and %s,Etalez %s,\n"
        "Level_Type_5,Clear %s chocolate,Chocolat %s,\n"
        "Level_Type_6,All goals %s,Tous %s,\n"
        "Level_Type_7,Bring %s cakes<BR>down,Gateaux %s,\n"
        "Level_Type_8,Complete %s goals,Tous %s objectifs,\n"
        "Level_Type_9,Clear %s jellies,Gelees %s,\n"
        "Level_Type_10,Every goal BRIGHT,Tout,\n",
        "Data/Language");
    DataManager::Language = "English";
    dm.dDataAudio = ConfigTable::Parse(
        "sounds\nkey,name,\nui_infoboard_in,ui_infoboard_in,\nui_infoboard_out,ui_infoboard_out,\n",
        "Data/Audio");
    engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
    engine::Audio::TakePlays();
    LevelManager::Instance().iLevelIndex = 7;
  }
  void TearDown() override {
    DataManager::Language.clear();
    LevelPanelTest::TearDown();
  }
};

TEST_F(StartBannerTest, GoalTextFollowsTheLevelsTypeAndVariantRow) {
  struct Case {
    int level;
    int level10Type, levelType;  // "DB_Level_10_Type", "DB_Level_Type"
    const char* text;
  };
  const Case cases[] = {
      {7, 0, 0, "Collect 12 pieces!\nGo"},
      {7, 2, 0, "Break 30,now"},            // the variant row of a level below 26
      {7, 0, 2, "Collect 12 pieces!\nGo"},  // the other switch is for levels 26 to 100
      {26, 2, 0, "Clear 40 jellies"},
      {26, 0, 2, "Collect 99 pieces!\nGo"},
      {100, 0, 2, "Every goal \nIGHT"},  // type 10 keeps its "%s"; "BR" anywhere breaks
      {101, 2, 2, "Clear 6 chocolate"},  // above 100 always the plain row
      {8, 0, 0, "Complete %s goals"},    // type 8 keeps its "%s" on the banner
      {9, 0, 0, "All goals %s"},         // so does type 6
      {10, 0, 0, "Bring 3 cakes\ndown"},
      {40, 0, 0, "Spread 9 and 9"},  // every "%s"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    engine::Prefs::SetInt("DB_Level_10_Type", c.level10Type);
    engine::Prefs::SetInt("DB_Level_Type", c.levelType);
    EXPECT_EQ(ReadyGoPanel::GoalText(c.level), c.text);
  }
  DataManager::Language = "French";
  engine::Prefs::SetInt("DB_Level_10_Type", 0);
  EXPECT_EQ(ReadyGoPanel::GoalText(7), "Collectez 12 !");
  // A level without a row, or a variant row that is missing, is an error.
  EXPECT_ANY_THROW(ReadyGoPanel::GoalText(11));
  engine::Prefs::SetInt("DB_Level_Type", 2);
  EXPECT_ANY_THROW(ReadyGoPanel::GoalText(40));
}

TEST_F(StartBannerTest, ShowsTheGoalTextAndOpensPlayOnceAfterOneSecond) {
  Open(UIPanelType::ReadyGo);
  ReadyGoPanel* banner = ReadyGoPanel::panel;
  ASSERT_TRUE(banner) << ui().lastError;
  EXPECT_EQ(Live<ReadyGoPanel>(UIPanelType::ReadyGo), banner);
  ASSERT_TRUE(banner->TextRemark);
  EXPECT_EQ(banner->TextRemark->text(), "Collect 12 pieces!\nGo");
  EXPECT_EQ(banner->iCloseTime, 1.0f);
  EXPECT_EQ(DataManager::Instance().InToCount, 1);
  EXPECT_EQ(Clips(), (std::vector<std::string>{"Audio/ui_infoboard_in"}));
  EXPECT_FALSE(PassLevel::isLevelStart);

  const double waited = StepUntilTrue([] { return PassLevel::isLevelStart; });
  EXPECT_GE(waited, 1.0 - kFrame - 1e-6);  // the frame of the set-up counts
  EXPECT_LT(waited, 1.0 + 1e-5);
  EXPECT_EQ(Clips(), (std::vector<std::string>{"Audio/ui_infoboard_out"}));
  // Play is open at the closing step, while the banner is only beginning its exit.
  ASSERT_TRUE(ReadyGoPanel::panel);
  EXPECT_EQ(banner->phase(), BasePanel::Phase::Exiting);
  EXPECT_TRUE(banner->bClose);
  EXPECT_EQ(ui().GetUICount(), 0);

  // A second closing does nothing: no second sound, no second close.
  banner->StartRoutine(banner->IEClose());
  StepFor(1.2);
  EXPECT_TRUE(Clips().empty());
  EXPECT_FALSE(ReadyGoPanel::panel);
}

TEST_F(StartBannerTest, ClosesOnlyItselfOverAnotherPanel) {
  Open(UIPanelType::Pause);
  StepFor(0.6);
  Open(UIPanelType::ReadyGo);
  ASSERT_TRUE(ReadyGoPanel::panel);
  StepFor(1.2);
  EXPECT_TRUE(PassLevel::isLevelStart);
  StepFor(1.5);
  EXPECT_FALSE(ReadyGoPanel::panel);
  ASSERT_EQ(ui().GetUICount(), 1);
  EXPECT_TRUE(PausePanel::panel);
  EXPECT_EQ(PausePanel::panel->phase(), BasePanel::Phase::Shown);
}

TEST_F(StartBannerTest, DropsInQuickerAndLeavesByOneScreenHeight) {
  ui().OpenPanel(UIPanelType::ReadyGo);
  ReadyGoPanel* banner = ReadyGoPanel::panel;
  const double opened = Now();
  Step();
  banner = ReadyGoPanel::panel;
  ASSERT_TRUE(banner);
  engine::Transform* t = banner->transform();
  const float h = banner->ScreenHeight();
  EXPECT_FLOAT_EQ(t->localPosition().y, h);
  // The first step ends 0.1 + 0.18 s after the opening, at -30: just after it the banner is
  // past -20 (the framework's 0.23-s step would still be some 24 units above its place).
  while (Now() - opened < 0.28 - 1e-6) Step();
  EXPECT_LT(t->localPosition().y, -20);
  EXPECT_GT(t->localPosition().y, -30.5);
  while (Now() - opened < 0.51 - 1e-6) Step();
  EXPECT_NEAR(t->localPosition().y, 0, 1e-3);
  EXPECT_EQ(banner->phase(), BasePanel::Phase::Shown);

  StepUntilTrue([] { return PassLevel::isLevelStart; });
  const double closed = Now();
  while (Now() - closed < 0.1 - 1e-6) Step();
  EXPECT_NEAR(t->localPosition().y, 30, 1);
  while (Now() - closed < 0.3 - 1e-6) Step();
  EXPECT_NEAR(t->localPosition().y, -h, 1);  // one screen height, not two
  StepFor(0.3);                              // the mask fades, then the banner goes
  EXPECT_FALSE(ReadyGoPanel::panel);
}

TEST_F(StartBannerTest, ALevelWithoutItsRowStillOpensPlay) {
  LevelManager::Instance().iLevelIndex = 11;
  Open(UIPanelType::ReadyGo);
  ASSERT_TRUE(ReadyGoPanel::panel);
  EXPECT_TRUE(engine::Log::Contains("UI error :"));
  EXPECT_EQ(ReadyGoPanel::panel->TextRemark->text(), "");
  StepFor(1.1);
  EXPECT_TRUE(PassLevel::isLevelStart);
}

}  // namespace
