// The pre-level panel: its title, goal text and stars by the level's variant row and stored
// stars, the booster buttons, and Start's lives test.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "LevelPanelTest.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/SoundController.h"
#include "foundation/UserManager.h"
#include "hud/SkillPlayBtn.h"
#include "level/LevelManager.h"
#include "level_panels/PlayPanel.h"

namespace {

// Opens the pre-level panel on small level and language tables and checks what it shows and what
// its buttons do. Lives, stars, booster locks and booster counts are stored before opening, since
// the panel sets itself up from them. Start and the booster buttons are then pressed by direct
// calls, and the outcome is read from DataManager's scene request, selection flags and sale key.
// Tests that open several panels destroy each one before the next. A derived fixture repeats the
// start under the China edition's rules.
class PlayPanelTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    DataManager& dm = DataManager::Instance();
    // The plain row and the _1 row of a level hold different numbers, so the number read tells
    // which row was used: 10 or 11 for level 25. Level 7 has no row on purpose.
    dm.dDataLevelSelect = ConfigTable::Parse(
        "levels\nlevel,type,iNumber,\n"
        "1,1,12,\n1_1,1,13,\n5,8,4,\n25,1,10,\n25_1,1,11,\n26,1,20,\n26_1,1,21,\n"
        "100,6,30,\n100_1,1,31,\n101,12,40,\n101_1,1,41,\n",
        "Data/levelSelect");
    // BR in a text stands for a line break, and %s takes the level's number.
    dm.dDataLanguage = ConfigTable::Parse(
        "texts\nkey,English,\nLevel_Interface_Level,Level %s,\nCommon_Start,Play,\n"
        "Level_Type_1,Collect %s pieces!BRGo,\nLevel_Type_6,All %s,\nLevel_Type_8,Do %s goals,\n"
        "Level_Type_12,Every %s,\nPLAY_UNLOCK,required,\n",
        "Data/Language");
    DataManager::Language = "English";
  }
  void TearDown() override {
    DataManager::Language.clear();
    LevelPanelTest::TearDown();
  }
  PlayPanel* OpenPlay(int level) {
    // The index must be set before the panel opens, because the panel builds its title and goal
    // from it.
    LevelManager::Instance().iLevelIndex = level;
    Open(UIPanelType::Play);
    EXPECT_TRUE(PlayPanel::panel) << ui().lastError;
    return PlayPanel::panel.get();
  }
  // Pre-level booster button k (1 to 3) of a panel.
  static SkillPlayBtn* BoosterButton(PlayPanel* panel, int k) {
    // The lookups are chained without null checks, so k must be 1 to 3 and the panel fully built.
    return panel->transform()
        ->Find("bg/SkillFather/S_SkillPlayButton" + std::to_string(k))
        ->gameObject()
        ->GetComponent<SkillPlayBtn>();
  }
  // Ends a panel within a test: the UI is cleared, any panel left is destroyed at once and the
  // static reference emptied, so that OpenPlay returns a new one.
  void ClosePlay() {
    ui().ClearUI();
    if (PlayPanel::panel) engine::DestroyImmediate(PlayPanel::panel->gameObject());
    PlayPanel::panel.reset();
    Step();
  }
};

TEST_F(PlayPanelTest, ItShowsTheLevelItsGoalTextAndItsStoredStars) {
  struct Case {
    int stored;
    const char* lit;
  };
  // Only 0, 1 and 2 leave stars dark. Values outside the range, such as 5 and -1, light all three.
  for (const Case& c : {Case{0, "..."}, Case{1, "o.."}, Case{2, "oo."}, Case{3, "ooo"},
                        Case{5, "ooo"}, Case{-1, "ooo"}}) {
    SCOPED_TRACE(c.stored);
    DataManager::Instance().SaveDBKey(DBKey::LevelStar(1), c.stored);
    PlayPanel* panel = OpenPlay(1);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->detail.Level_Interface_LevelS_Text->text(), "Level 1");
    EXPECT_EQ(panel->detail.Common_Start_Text->text(), "Play");
    // Level 1 is of type 1 with the number 12, so "Collect %s pieces!BRGo" becomes "Collect 12
    // pieces!", a line break and "Go".
    EXPECT_EQ(panel->detail.TextRemark_Text->text(), "Collect 12 pieces!\nGo");
    engine::Image* stars[3] = {panel->detail.Star1_Image.get(), panel->detail.Star2_Image.get(),
                               panel->detail.Star3_Image.get()};
    std::string lit;
    // A star is lit by enabling its image, so the component's flag is read and not the object's.
    for (engine::Image* s : stars) lit += s && s->enabled() ? 'o' : '.';
    EXPECT_EQ(lit, c.lit);
    ClosePlay();
  }
}

TEST_F(PlayPanelTest, LevelZeroShowsAndPlaysLevelOne) {
  PlayPanel* panel = OpenPlay(0);
  ASSERT_TRUE(panel);
  // The correction is written back to the level manager, so the level that starts is the one
  // shown.
  EXPECT_EQ(LevelManager::Instance().iLevelIndex, 1);
  EXPECT_EQ(panel->detail.Level_Interface_LevelS_Text->text(), "Level 1");
}

TEST_F(PlayPanelTest, TheVariantRowFollowsTheTwoSwitches) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey("DB_Level_10_Type", 2);
  dm.SaveDBKey("DB_Level_Type", 1);
  // With these two settings level 25 reads row 25_1, which gives 11, while level 26 keeps its
  // plain row and 20.
  EXPECT_EQ(PlayPanel::LevelSelectValue(25, "iNumber"), 11);
  EXPECT_EQ(PlayPanel::LevelSelectValue(26, "iNumber"), 20);
  dm.SaveDBKey("DB_Level_Type", 2);
  // DB_Level_Type at 2 moves level 100 to row 100_1 and 31; level 101 is past the range and keeps
  // 40.
  EXPECT_EQ(PlayPanel::LevelSelectValue(100, "iNumber"), 31);
  EXPECT_EQ(PlayPanel::LevelSelectValue(101, "iNumber"), 40);
  // A level without a row throws, so callers have to be ready for it.
  EXPECT_THROW(PlayPanel::LevelSelectValue(7, "type"), std::exception);
}

TEST_F(PlayPanelTest, GoalTextsTakeTheirNumberByType) {
  // Types 6 and 12 keep their %s, even though a number is passed in.
  EXPECT_EQ(PlayPanel::GoalText("All %s", 6, 3), "All %s");
  EXPECT_EQ(PlayPanel::GoalText("Every %s", 12, 3), "Every %s");
  EXPECT_EQ(PlayPanel::GoalText("Do %s goals", 8, 3), "Do 3 goals");
  // Every BR is replaced, even inside a word: "BRIGHT" loses its first two letters to a line
  // break. The text has no %s, so the 3 goes unused.
  EXPECT_EQ(PlayPanel::GoalText("aBRbBRIGHT", 1, 3), "a\nb\nIGHT");
}

TEST_F(PlayPanelTest, AMissingLevelRowKeepsTheTextsSetBeforeAndStillSetsUpTheBoosters) {
  PlayPanel* panel = OpenPlay(7);
  ASSERT_TRUE(panel);
  // The start label is set before the level row is looked up, so it survives the failed lookup.
  EXPECT_EQ(panel->detail.Common_Start_Text->text(), "Play");
  SkillPlayBtn* booster = panel->transform()
                              ->Find("bg/SkillFather/S_SkillPlayButton1")
                              ->gameObject()
                              ->GetComponent<SkillPlayBtn>();
  ASSERT_TRUE(booster);
  // The first button stands for booster 9; its lock is stored under the same number, in
  // DB_SkillOpen_9.
  EXPECT_EQ(booster->index, 9);
}

TEST_F(PlayPanelTest, StartNeedsALifeOrUnlimitedLives) {
  struct Case {
    int lives;
    bool unlimited;
    bool starts;
  };
  for (const Case& c : {Case{1, false, true}, Case{0, true, true}, Case{0, false, false}}) {
    SCOPED_TRACE(std::to_string(c.lives) + (c.unlimited ? " unlimited" : ""));
    DataManager& dm = DataManager::Instance();
    UserManager& user = UserManager::Instance();
    // iCutLove is the number of lives a start asks for, so one life is just enough here.
    user.iCutLove = 1;
    dm.SaveDBKey("DB_LoveCount", c.lives);
    dm.SaveDBKey(DBKey::DB_LoveInfinite, 0);
    if (c.unlimited) user.AddLoveInfinite(1);
    // Stored again after the unlimited grant, so the count is the case's own whatever the grant
    // did to it.
    dm.SaveDBKey("DB_LoveCount", c.lives);
    dm.ChangeSceneType = EnumSceneType::None;
    PlayPanel* panel = OpenPlay(5);
    ASSERT_TRUE(panel);
    panel->OnStartButton();
    EXPECT_EQ(dm.ChangeSceneType == EnumSceneType::GameScene, c.starts);
    EXPECT_EQ(user.getPower(), c.lives) << "starting a level takes no life";
    if (!c.starts) {
      // Without a life the press is not a dead end: the lives shop opens over the panel.
      ASSERT_FALSE(ui().panelStack.empty());
      ASSERT_TRUE(ui().panelStack.back());
      EXPECT_EQ(ui().panelStack.back()->GetUIPanelType(), UIPanelType::BuyLives);
    }
    // Calling both by hand keeps them in pairs: the framework's own TearDown later matches the
    // last SetUp.
    TearDown();  // the scene change takes the panel's canvas: start afresh
    SetUp();
  }
}

TEST_F(PlayPanelTest, ABoosterButtonSelectsAnOwnedUnlockedBoosterOnly) {
  DataManager& dm = DataManager::Instance();
  // In these keys 0 means unlocked and 1 locked. Nothing is stored for skill_play3, so the third
  // booster is not owned.
  dm.SaveDBKey("DB_SkillOpen_9", 0);
  dm.SaveDBKey("DB_SkillOpen_10", 1);
  dm.SaveDBKey("skill_play1", 2);
  PlayPanel* panel = OpenPlay(1);
  ASSERT_TRUE(panel);
  auto button = [&](int k) { return BoosterButton(panel, k); };
  auto text = [&](int k, const char* node) {
    return button(k)->transform()->Find(node)->gameObject()->GetComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text(1, "CountText"), "2");
  EXPECT_TRUE(button(2)->locked);
  EXPECT_EQ(text(2, "LockText"), " Lv14 required");
  auto shown = [&](int k, const char* node) {
    return button(k)->transform()->Find(node)->gameObject()->activeSelf();
  };
  EXPECT_TRUE(shown(3, "addimage") && !shown(3, "CountText"))
      << "none owned: the plus picture in place of the count";
  EXPECT_FALSE(shown(1, "addimage") || shown(2, "addimage"));
  auto plate = [&](int k) { return button(k)->gameObject()->GetComponent<engine::Image>(); };
  EXPECT_FALSE(shown(2, "Icon") || shown(2, "CountText")) << "a locked button: its lock only";
  // The locked plate replaces the button's own picture, and an open button must not share it.
  EXPECT_EQ(plate(2)->sprite(), engine::Resources::TryLoadSprite(SkillPlayBtn::kLockedPlate));
  EXPECT_TRUE(shown(1, "Icon") && shown(1, "CountText"));
  EXPECT_NE(plate(1)->sprite(), plate(2)->sprite());
  button(1)->ClickSelect();
  EXPECT_TRUE(dm.bSelectPlaySkill1);
  EXPECT_FALSE(shown(1, "CountText")) << "the count gives way to the selected mark";
  button(1)->ClickSelect();
  EXPECT_FALSE(dm.bSelectPlaySkill1);
  EXPECT_TRUE(shown(1, "CountText"));
  button(2)->ClickSelect();
  EXPECT_FALSE(dm.bSelectPlaySkill2) << "locked";
  // The third booster is unlocked explicitly, so that only the missing stock can refuse the press.
  dm.SaveDBKey("DB_SkillOpen_11", 0);
  button(3)->ClickSelect();
  EXPECT_FALSE(dm.bSelectPlaySkill3) << "none owned";
}

TEST_F(PlayPanelTest, ChoosingTheColourBombEndsTheRetryAndUnchoosingKeepsItEnded) {
  DataManager& dm = DataManager::Instance();
  dm.SaveDBKey("DB_SkillOpen_9", 0);
  dm.SaveDBKey("DB_SkillOpen_11", 0);
  dm.SaveDBKey("skill_play1", 1);
  dm.SaveDBKey("skill_play3", 1);
  PlayPanel* panel = OpenPlay(1);
  ASSERT_TRUE(panel);
  // Set after the panel is open, so that only the booster presses can change it.
  DataManager::isreplay = true;
  BoosterButton(panel, 1)->ClickSelect();
  EXPECT_TRUE(DataManager::isreplay) << "only the colour bomb";
  BoosterButton(panel, 3)->ClickSelect();
  EXPECT_TRUE(dm.bSelectPlaySkill3);
  EXPECT_FALSE(DataManager::isreplay);
  BoosterButton(panel, 3)->ClickSelect();
  EXPECT_FALSE(dm.bSelectPlaySkill3);
  // Ending the retry is one-way: taking the choice back clears the selection but does not restore
  // isreplay.
  EXPECT_FALSE(DataManager::isreplay);
}

TEST_F(PlayPanelTest, OpenBoosterButtonsClickAndLockedOnesAreSilent) {
  DataManager& dm = DataManager::Instance();
  // The table turns the key "button" into the clip counted below as "Audio/button".
  dm.dDataAudio = ConfigTable::Parse("sounds\nkey,name,\nbutton,button,\n", "Data/Audio");
  engine::GameObject::Create("SoundController")->AddComponent<SoundController>();
  dm.SaveDBKey("DB_SkillOpen_9", 0);
  dm.SaveDBKey("DB_SkillOpen_10", 1);
  dm.SaveDBKey("DB_SkillOpen_11", 0);
  dm.SaveDBKey("skill_play1", 2);
  PlayPanel* panel = OpenPlay(1);
  ASSERT_TRUE(panel);
  auto press = [&](int k) {
    BoosterButton(panel, k)->ClickSelect();
    int clicks = 0;
    // TakePlays hands over the plays recorded so far and empties the record, so each press counts
    // only its own sounds.
    for (const engine::PlayRecord& r : engine::Audio::TakePlays())
      if (r.clip == "Audio/button") ++clicks;
    return clicks;
  };
  // Sounds from opening the panel are thrown away before the first count.
  engine::Audio::TakePlays();
  EXPECT_EQ(press(2), 0) << "locked: not even a sound";
  EXPECT_EQ(press(1), 1) << "select";
  EXPECT_EQ(press(1), 1) << "unselect";
  EXPECT_EQ(press(3), 1) << "none owned: the purchase";
}

// ---- the China edition's start ------------------------------------------------------------

class PlayChinaTest : public PlayPanelTest {
 protected:
  void SetUp() override {
    PlayPanelTest::SetUp();
    InitGame::isChina = true;
    DataManager::Instance().b_isGoolge = false;
  }
  void TearDown() override {
    // The edition flag is static, so it is put back for the tests that expect the global edition.
    InitGame::isChina = false;
    PlayPanelTest::TearDown();
  }
};

TEST_F(PlayChinaTest, WithoutALifeTheLivesSaleComesFourTimesADayThenTheLivesPanel) {
  DataManager& dm = DataManager::Instance();
  UserManager::Instance().iCutLove = 5;
  // Four lives against a cost of five: a player with some lives left is still refused when they
  // are too few.
  dm.SaveDBKey("DB_LoveCount", 4);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    // Cleared in each round, so that a 4 left from the round before cannot pass for a new offer.
    dm.iSaleKey = 0;
    PlayPanel* panel = OpenPlay(5);
    ASSERT_TRUE(panel);
    panel->OnStartButton();
    Step();
    EXPECT_EQ(dm.iSaleKey, i <= 4 ? 4 : 0);
    // The daily count stops at 4: the fifth press adds nothing and leaves iSaleKey at 0.
    EXPECT_EQ(dm.GetDBKey(DBKey::Day("DB_OPenSaleKey4"), 0), std::min(i, 4));
    EXPECT_NE(dm.ChangeSceneType, EnumSceneType::GameScene);
    ClosePlay();
  }
}

TEST_F(PlayChinaTest, EveryThirdStartFromLevelTwentyOffersTheBoosterSaleFirst) {
  DataManager& dm = DataManager::Instance();
  UserManager::Instance().iCutLove = 5;
  UserManager::Instance().iNowPassLevelID = 20;
  // Thirty lives cover the cost of five, so the life test cannot be what holds the start back.
  dm.SaveDBKey("DB_LoveCount", 30);
  dm.InToCount = 3;
  PlayPanel* panel = OpenPlay(21);
  ASSERT_TRUE(panel);
  dm.bSelectPlaySkill2 = true;  // chosen on the panel
  panel->OnStartButton();
  // Offering the sale restarts the count, and the level does not start on this press.
  EXPECT_EQ(dm.InToCount, 0);
  EXPECT_TRUE(dm.OpenSaleChina);
  EXPECT_EQ(dm.iSaleKey, 8) << "a pre-level booster is selected";
  EXPECT_NE(dm.ChangeSceneType, EnumSceneType::GameScene);
  ClosePlay();

  // A count of 1 is below three, so the same level and lives now lead straight into the game.
  dm.InToCount = 1;
  panel = OpenPlay(21);
  ASSERT_TRUE(panel);
  panel->OnStartButton();
  EXPECT_EQ(dm.ChangeSceneType, EnumSceneType::GameScene) << "other starts go straight in";
}

}  // namespace
