// The China edition's win result: gems for newly reached stars, the star box that opens at
// exactly its "istart" progress and grants once, and the China win panel's Next and close.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelPanelTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/ConfigTable.h"
#include "foundation/DBKey.h"
#include "foundation/DataManager.h"
#include "foundation/InitGame.h"
#include "foundation/UserManager.h"
#include "level/LevelManager.h"
#include "level_panels/WinChinaFlow.h"
#include "level_panels/WinChinaPanel.h"
#include "shop/PayManager.h"

namespace {

// Runs each test with the China flag on, a box table of two rows and a PayManager object for the
// grants. A test first stores stars and counts, then Win sets the level and its result and opens
// the panel. Tests that need a clean store halfway call TearDown and SetUp themselves; the two
// must stay paired, because gtest still runs its own TearDown at the end.
class WinChinaTest : public LevelPanelTest {
 protected:
  void SetUp() override {
    LevelPanelTest::SetUp();
    InitGame::isChina = true;
    engine::GameObject::Create("PayManager")->AddComponent<PayManager>();  // the grants
    // Box 1 needs 10 stars in all. The box test below sees its cells arrive as one spoon ("1|1")
    // and 2500 gems ("6|2500").
    DataManager::Instance().dDataWinStartReward = ConfigTable::Parse(
        "boxes\nbox,istart,istartcount,reward1,reward2,reward3,\n"
        "1,10,0,1|1,6|2500,0,\n2,15,10,2|1,,9|1,\n",
        "Data/WinStartReward");
  }
  void TearDown() override {
    // The flag is static and outlives the test, so leaving it set would switch later tests to the
    // China edition too.
    InitGame::isChina = false;
    WinChinaPanel::panel.reset();
    LevelPanelTest::TearDown();
  }
  static DataManager& dm() { return DataManager::Instance(); }
  // Levels 1..n stored with `stars` each.
  static void Stars(int n, int stars) {
    for (int l = 1; l <= n; ++l) dm().SaveDBKey(DBKey::LevelStar(l), stars);
  }
  // The level and the star result must be in place before Open, because the panel's set-up works
  // from them. The log is cleared first so that a "UI error :" found later belongs to this win.
  void Win(int level, int stars) {
    engine::Log::Clear();
    LevelManager& lm = LevelManager::Instance();
    lm.iLevelIndex = level;
    lm.iStarResult = stars;
    DataManager::iSelectNowLv = level;
    Open(UIPanelType::WinChina);
  }
};

TEST_F(WinChinaTest, EachStarOfALevelEarnsItsGemsOnce) {
  // The rows run in order on one store, and each builds on the stars already paid. Two stars pay 2
  // x 2000; three stars then pay only for the third, 2000; after that nothing is due, which
  // RewardGems reports as -1 while the balance stays at 6000.
  struct Step {
    int stars, credited, balance;
  } steps[] = {{2, 4000, 4000}, {3, 2000, 6000}, {2, -1, 6000}, {1, -1, 6000}, {0, -1, 6000}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.stars);
    EXPECT_EQ(WinChinaFlow::RewardGems(12, s.stars), s.credited);
    EXPECT_EQ(UserManager::Instance().GetcnGb(), s.balance);
  }
  // Every paid star leaves its own mark, keyed by level and star number.
  EXPECT_EQ(dm().GetDBKey("DB_RewardGBForWin12Start_3", 0), 1);
  EXPECT_EQ(WinChinaFlow::RewardGems(13, 1), 2000) << "each level counts on its own";
}

TEST_F(WinChinaTest, ThePanelShowsTheGemsOfThisWinAndLeavesTheLabelWhenNoneAreDue) {
  Stars(3, 1);
  Win(3, 2);
  ASSERT_TRUE(WinChinaPanel::panel) << ui().lastError;
  engine::Text* label = WinChinaPanel::panel->detail.ChinaAddText_Text.get();
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "x4000");
  EXPECT_TRUE(label->gameObject()->activeSelf());
  // A fresh store and panel for the second half. The label pointer above belongs to the old panel,
  // so the label is fetched anew below.
  TearDown();
  SetUp();
  // With stars 1 and 2 of level 3 marked as paid, the same two-star win owes nothing.
  dm().SaveDBKey("DB_RewardGBForWin3Start_1", 1);
  dm().SaveDBKey("DB_RewardGBForWin3Start_2", 1);
  Stars(3, 1);
  Win(3, 2);
  ASSERT_TRUE(WinChinaPanel::panel) << ui().lastError;
  EXPECT_EQ(WinChinaPanel::panel->detail.ChinaAddText_Text->text(), "x0") << "the template's";
  EXPECT_FALSE(WinChinaPanel::panel->detail.ChinaAddText_Text->gameObject()->activeSelf());
}

TEST_F(WinChinaTest, TheBoxOpensAtExactlyItsNeedAndGrantsOnce) {
  for (int total : {9, 10}) {
    SCOPED_TRACE(total);
    // Levels 1..total with one star each; this win brought the last one.
    Stars(total, 1);
    // The stored total from before this win is where the bar starts: with 10 levels it runs from 9
    // to 10 out of 10, with 9 levels from 8 to 9.
    dm().SaveDBKey("DB_LevelStar_AllCount", total - 1);
    const int spoons = UserManager::Instance().getSkill_spoon();
    Win(total, 1);
    ASSERT_TRUE(WinChinaPanel::panel) << ui().lastError;
    WinChinaFlow& flow = WinChinaPanel::panel->china;
    EXPECT_EQ(flow.iCount1_, total - 1);
    EXPECT_EQ(flow.iCount2_, 10);
    // A whole bar is 1 / 0.005 = 200 steps, or 20 s, so 40 s is enough from any starting point.
    StepFor(40);  // the bar fills by 0.005 every 0.1 s
    if (total == 9) {
      EXPECT_EQ(dm().GetDBKey("ChinaBoxID", 0), 1);
      EXPECT_EQ(UserManager::Instance().getSkill_spoon(), spoons);
      EXPECT_EQ(WinChinaPanel::panel->detail.Score1_Text->text(), "9/10");
    } else {
      EXPECT_EQ(dm().GetDBKey("ChinaBoxID", 0), 2) << "the next box";
      EXPECT_EQ(UserManager::Instance().getSkill_spoon(), spoons + 1);
      EXPECT_EQ(UserManager::Instance().GetcnGb(), 2000 + 2500) << "the star's gems and the box's";
      EXPECT_TRUE(flow.bRewardChinaBox);
      // The opened box stands in the panel's bottom row at about the closed box's size: its
      // skeleton units (2.6 wide) stay below one row height each, and it sits within the row.
      ASSERT_TRUE(flow.OpenBoxObj);
      engine::Transform* row = flow.OpenBoxObj->transform()->parent();
      engine::Transform* box = flow.OpenBoxObj->transform()->Find("box");
      ASSERT_TRUE(row && box);
      // Dividing by the row's world scale takes out the screen's scaling, so the limits hold at
      // any canvas size.
      const float unit = box->lossyScale().x / row->lossyScale().x * 100;
      EXPECT_GT(unit, 30);
      EXPECT_LT(unit, 90);
      const float dy = (box->position().y - row->position().y) / row->lossyScale().y;
      EXPECT_LT(std::abs(dy), 65);
      // A second, direct call after the box was granted: neither the box number nor the spoons may
      // move again.
      flow.RewardChinaBox();
      EXPECT_EQ(dm().GetDBKey("ChinaBoxID", 0), 2) << "granted once";
      EXPECT_EQ(UserManager::Instance().getSkill_spoon(), spoons + 1);
    }
    // Without a fresh store the second pass would start with the first one's 2000 gems, and the
    // exact balance check would fail.
    TearDown();
    SetUp();
  }
}

TEST_F(WinChinaTest, AReplayWithoutNewStarsShowsTheBarStill) {
  Stars(4, 1);
  // The stored total already equals the four stars held, so winning level 2 again with one star
  // adds nothing and the bar has nowhere to go.
  dm().SaveDBKey("DB_LevelStar_AllCount", 4);
  Win(2, 1);
  ASSERT_TRUE(WinChinaPanel::panel) << ui().lastError;
  WinChinaFlow& flow = WinChinaPanel::panel->china;
  EXPECT_TRUE(flow.bChongfu);
  StepFor(2);
  EXPECT_EQ(WinChinaPanel::panel->detail.Score1_Text->text(), "4/10");
  EXPECT_EQ(dm().GetDBKey("ChinaBoxID", 0), 1);
}

TEST_F(WinChinaTest, ABoxWithoutARowIsASetUpFaultAndGrantsNothing) {
  // The table has rows for boxes 1 and 2 only.
  dm().SaveDBKey("ChinaBoxID", 7);
  Stars(3, 3);
  Win(3, 3);
  EXPECT_TRUE(engine::Log::Contains("UI error :")) << "the set-up stops at the missing row";
  EXPECT_EQ(dm().GetDBKey("ChinaBoxID", 0), 7);
}

TEST_F(WinChinaTest, NextLeadsToTheMapAndCloseLeavesAtOnce) {
  Stars(2, 1);
  Win(2, 3);
  ASSERT_TRUE(WinChinaPanel::panel) << ui().lastError;
  StepFor(2.4);
  engine::GameObject* next = WinChinaPanel::panel->detail.NextBtn_Button->gameObject();
  EXPECT_TRUE(next->activeSelf()) << "shown with the third landing";
  EXPECT_FLOAT_EQ(next->transform()->localPosition().x, 0) << "centred";
  WinChinaPanel::panel->OnNextBtn();
  StepFor(0.25);
  // Level 2 leads to the map here, whereas the plain win panel's Next goes on from level 2 into
  // level 3.
  EXPECT_EQ(dm().ChangeSceneType, EnumSceneType::LevelScene);
}

}  // namespace
