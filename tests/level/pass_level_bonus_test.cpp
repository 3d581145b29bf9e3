// The end of a won level in a built board: the candidate cells of the conversions, the special a
// remaining move becomes, the conversions and their timing, the booster unlocks, the double
// store of the result, and the win overlay's star gold and Next.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// The board fixture takes the game's own tables, not the level tests' small ones: its fixture
// folder is pointed at one that holds no tables.
namespace {
// The path has to be built here, while the macro still holds the original folder; after the
// redefinition below, the macro would name this very string.
const std::string kBoardFixtureData = std::string(FRUVELLE_TEST_DATA) + "/../../board/data";
}  // namespace
#undef FRUVELLE_TEST_DATA
// The macro now expands to a std::string object and not to a literal, so code in the included
// header has to join it with + and cannot rely on adjacent literals being merged. The redefinition
// must stay above that include.
#define FRUVELLE_TEST_DATA kBoardFixtureData
#include "../board/BoardTest.h"
#include "board/CandyObj.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "foundation/DBKey.h"
#include "foundation/LoadingScene.h"
#include "foundation/UserManager.h"
#include "hud/GamePanelUI.h"
#include "level/PassLevel.h"
#include "level_panels/RegisterLevelPanelComponents.h"
#include "ui/UI.h"

namespace {

// Fixture for the bonus tests. They build a real board, start the rules' routines on it by hand
// and step frames, so that the timing of the win can be checked between two steps.
class PassLevelBonusTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    UserManager::ResetInstanceForTests();
    // The loading scene is registered with an empty builder, so a scene change started by a test
    // has a scene to go to without building the real one.
    engine::Scenes::Register(kLoadingSceneName, [] {});
    RegisterLevelPanelComponents();
  }
  void TearDown() override {
    UserManager::ResetInstanceForTests();
    BoardTest::TearDown();
  }
  // A plain board of width x height cells, built without the move test.
  PassLevel& Board(int level, int width, int height, const Layers& layers = {}) {
    // The level file must exist before Build loads it. The returned rules belong to the board just
    // built, so a test that calls TearDown and SetUp in a loop has to fetch them again.
    WriteLevel(level, width, height, layers);
    EXPECT_TRUE(Build(level, false));
    EXPECT_TRUE(PassLevel::action);
    return *PassLevel::action;
  }
  static void Seconds(double s) {
    // 60 frames make a second. Adding 0.5 rounds to the nearest frame: a product such as 1.4 x 60
    // that comes out a hair below 84 would otherwise be cut to 83.
    for (int i = 0, n = int(s * 60 + 0.5); i < n; ++i) Frame();
  }
  static int Specials() {
    int n = 0;
    const LevelManager::Size v = LevelManager::Instance().GribVisibleSize;
    for (int r = 0; r < v.height; ++r)
      for (int c = 0; c < v.width; ++c)
        if (CandyObj* p = Piece(r, c); p && p->candy.skillType != SkillType::NONE) ++n;
    return n;
  }
  // Turns positions into plain pairs of row and column, which compare with a literal list and
  // print readably on failure.
  static std::vector<std::pair<int, int>> Cells(const std::vector<Position>& list) {
    std::vector<std::pair<int, int>> out;
    for (const Position& p : list) out.emplace_back(p.row(), p.column());
    return out;
  }
};

using CellList = std::vector<std::pair<int, int>>;

TEST_F(PassLevelBonusTest, CandidateListsKeepPlainPiecesByTheirFurtherCondition) {
  // A 3 x 2 board with a top on [0, 0].
  PassLevel& rules =
      Board(980, 3, 2, {{"top", {"@#0#0# @#0#0# @#0#0#", "S#0#0000# @#0#0# @#0#0#"}}});
  ASSERT_TRUE(Piece(0, 0) && Piece(0, 1) && Piece(0, 2) && Piece(1, 0) && Piece(1, 1));
  Piece(0, 1)->candy.skillType = SkillType::H_SKILL;  // a special: in no list
  Piece(0, 2)->issuoding = true;                      // locked
  Piece(1, 0)->candy.Key = "B";
  Piece(1, 1)->candy.Key = "A";
  Piece(1, 2)->candy.Key = "C";
  // This list leaves out the covered cell [0, 0] and the special at [0, 1], but keeps the locked
  // piece at [0, 2].
  EXPECT_EQ(Cells(rules.GetSwitchSkillPos_White_List()),
            (CellList{{0, 2}, {1, 0}, {1, 1}, {1, 2}}));
  // The second list takes the covered cell but drops the locked piece and the "B" at [1, 0]; the
  // third differs from it by keeping that "B".
  EXPECT_EQ(Cells(rules.GetSwitchSkillPos_White_List2()), (CellList{{0, 0}, {1, 1}, {1, 2}}));
  EXPECT_EQ(Cells(rules.GetSwitchSkillPos_White_List3()),
            (CellList{{0, 0}, {1, 0}, {1, 1}, {1, 2}}));
  EXPECT_TRUE(rules.haveSkill());
}

TEST_F(PassLevelBonusTest, TheRemainingMoveSpecialFollowsBoardSizeMovesAndScore) {
  struct Case {
    int width, height, moves, score;
    bool stripe;
  };
  // Thresholds: 1 000 (one star), 2 000 (two).
  const Case cases[] = {
      {5, 8, 3, 2500, true},   // 40 cells, above the 2-star threshold
      {5, 8, 3, 2000, false},  // 40 cells, at it
      {5, 8, 5, 0, true},      // 40 cells, more than 4 moves
      {8, 8, 6, 0, false},     // 64 cells, 6 moves
      {8, 8, 3, 1000, true},   // 64 cells, 3 moves, at the 1-star threshold
      {8, 8, 3, 1001, false},  // 64 cells, above it
  };
  int level = 981;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width * c.height) + " cells, " + std::to_string(c.moves) +
                 " moves, score " + std::to_string(c.score));
    PassLevel& rules = Board(level++, c.width, c.height);
    // A stripe may come out in either direction, so several draws are made and both directions
    // accepted; the other kind has to be the same in each draw.
    for (int draw = 0; draw < 8; ++draw) {
      const SkillType kind = rules.GetRemainSkill(c.score, c.moves);
      if (c.stripe)
        EXPECT_TRUE(kind == SkillType::V_SKILL || kind == SkillType::H_SKILL) << int(kind);
      else
        EXPECT_EQ(kind, SkillType::C_5_SKILL);
    }
    // The next case needs a fresh world. The order matters: the loop ends with SetUp because gtest
    // runs TearDown once more after the test body.
    TearDown();
    SetUp();
  }
}

TEST_F(PassLevelBonusTest, MoreMovesThanCandidatesConvertsEachCandidateOnceAndKillSkillStillWaits) {
  PassLevel& rules = Board(990, 2, 2);
  // Six moves meet four cells, so N = 6 and K = 4 in the checks below; two moves find no piece to
  // convert.
  LevelManager::iNowMove = 6;
  LevelManager::LevelScore = 5000;
  rules.StartRoutine(rules.OverGameCalc());
  Seconds(0.5 + 0.2 * 4 + 0.1);  // the conversions k = 0 .. 3 and the count of k = 4 are done
  EXPECT_EQ(Specials(), 4) << "four cells, four conversions";
  EXPECT_EQ(LevelManager::iNowMove, 6) << "the bonus leaves the moves as they are";
  if (GamePanelUI* hud = GamePanelUI::action.get(); hud && hud->imovetext) {
    // With N = 6 and K = 4 that is 6 - 4 - 1 = 1. The display counts down by itself, apart from
    // iNowMove, which still reads 6.
    EXPECT_EQ(hud->imovetext->text(), "1") << "the display stops at N - K - 1";
  }
  // KillSkill begins 0.2 x 6 + 0.5 s after the conversions began: nothing stored before.
  Seconds(1.7 - 0.9 - 0.05);
  // 0.9 s of the 1.7 s had passed since the conversions began, and this step stops 0.05 s before
  // the end. The wait is counted from the six moves and not from the four conversions, so the
  // specials are still on the board.
  EXPECT_FALSE(rules.BonusStored());
  EXPECT_EQ(Specials(), 4);
  Seconds(6);
  EXPECT_TRUE(rules.BonusStored());
  EXPECT_EQ(Specials(), 0);
}

TEST_F(PassLevelBonusTest, NoMovesLeftConvertsNothingAndStoresAfterHalfASecond) {
  PassLevel& rules = Board(991, 3, 3);
  LevelManager::iNowMove = 0;
  LevelManager::Instance().iLevelIndex = 991;
  LevelManager::Instance().iStarResult = 2;
  LevelManager::LevelScore = 2500;
  rules.StartRoutine(rules.OverGameCalc());
  // With no moves the two waits of 0.5 s are left, so the result is stored at about 1.0 s: this
  // check comes at 0.95 s and the next one at 1.15 s.
  Seconds(0.5 + 0.45);
  EXPECT_EQ(Specials(), 0);
  EXPECT_FALSE(rules.BonusStored());
  Seconds(0.2);
  EXPECT_TRUE(rules.BonusStored());
  DataManager& dm = DataManager::Instance();
  EXPECT_EQ(dm.GetDBKey(DBKey::LevelStar(991), 0), 2);
  EXPECT_EQ(dm.GetDBKey(DBKey::LevelScore(991), 0), 2500);
}

TEST_F(PassLevelBonusTest, APieceGoneBeforeItsConversionIsSkipped) {
  PassLevel& rules = Board(992, 2, 1);
  CandyObj* piece = Piece(0, 1);
  ASSERT_TRUE(piece);
  rules.StartRoutine(rules.WinChangeToSkill(0, 1, SkillType::C_5_SKILL, 2));
  rules.StartRoutine(rules.WinChangeToSkill(0, 0, SkillType::V_SKILL, 1));
  // The cell is emptied after both routines have started but before the conversion is due. The
  // conversion must look at the cell again at that time; acting on the piece found at the start
  // would turn a removed piece into a special.
  CandySpawner::spawn->CandyObjArray.Set(0, 1, engine::Ref<CandyObj>());
  Seconds(0.5);
  EXPECT_EQ(Piece(0, 0)->candy.skillType, SkillType::V_SKILL);
  EXPECT_EQ(piece->candy.skillType, SkillType::NONE);
}

TEST_F(PassLevelBonusTest, AWinRunsFromTheSplashThroughTheBonusToTheOverlayWithItsButtons) {
  PassLevel& rules = Board(989, 4, 4);
  LevelManager& lm = LevelManager::Instance();
  lm.iLevelIndex = 989;
  LevelManager::iNowMove = 3;
  lm.iStarResult = 2;
  LevelManager::LevelScore = 2500;
  // The win must not start while the start banner is up, so the empty UI count is checked before
  // Win() is started.
  Seconds(2);  // the start banner has gone: play has begun
  EXPECT_EQ(UI::Instance().GetUICount(), 0);
  rules.StartRoutine(rules.Win());
  Seconds(1.0);
  EXPECT_FALSE(rules.WinOverlayShown()) << "the splash is still up";
  // Splash 1.8 s, bonus 0.5 + 0.2 x 3 + 0.5 s and its detonations, the overlay's 0.6 + 0.6 +
  // 0.2 s and two stars.
  Seconds(14);
  // The fixed waits add up to 1.8 + 1.6 + 1.4 = 4.8 s. The 15 s stepped so far leave room for the
  // detonations and the stars, whose length depends on the board.
  EXPECT_TRUE(rules.BonusStored());
  EXPECT_EQ(Specials(), 0);
  EXPECT_TRUE(rules.WinOverlayShown());
  EXPECT_TRUE(rules.WinButtonsShown()) << "no state of a won level leaves the player stuck";
  ASSERT_EQ(rules.Star.size(), 3u);
  int shown = 0;
  for (const auto& star : rules.Star) shown += star && star->activeSelf();
  EXPECT_EQ(shown, lm.iStarResult);
  EXPECT_TRUE(rules.ExitBtn && rules.ExitBtn->activeSelf());
  // At least 2500, because the detonations of the bonus can add to the score before it is stored.
  EXPECT_GE(DataManager::Instance().GetDBKey(DBKey::LevelScore(989), 0), 2500);
}

TEST_F(PassLevelBonusTest, ABoosterUnlocksOnTheFirstPassOfItsLevelOnly) {
  PassLevel& rules = Board(993, 2, 1);
  DataManager& dm = DataManager::Instance();
  UserManager& user = UserManager::Instance();
  struct Case {
    int passed;
    const char* key;
    int slot;
  };
  // The key's number is not the slot: passing level 5 clears "DB_SkillOpen_4" and reports slot 2.
  for (const Case& c :
       {Case{3, "DB_SkillOpen_1", 1}, Case{5, "DB_SkillOpen_4", 2}, Case{8, "DB_SkillOpen_3", 3},
        Case{11, "DB_SkillOpen_2", 4}, Case{14, "DB_SkillOpen_5", 5}}) {
    SCOPED_TRACE(c.passed);
    // 1 marks the booster as still locked. open_skill sets it to 0, and that stored 0 is what
    // makes the second call below return false.
    dm.SaveDBKey(c.key, 1);
    dm.FreeDropsID = 0;
    user.iNowPassLevelID = c.passed;
    EXPECT_TRUE(rules.open_skill());
    EXPECT_EQ(dm.FreeDropsID, c.slot);
    EXPECT_EQ(dm.GetDBKey(c.key, 1), 0);
    EXPECT_FALSE(rules.open_skill()) << "a replay unlocks nothing";
  }
  // Levels between the unlocking ones, and one beyond the last, must not open anything.
  for (int passed : {4, 7, 13, 17}) {
    user.iNowPassLevelID = passed;
    EXPECT_FALSE(rules.open_skill()) << passed;
  }
}

TEST_F(PassLevelBonusTest, AWinStoredTwiceCountsItsTotalsOnce) {
  DataManager& dm = DataManager::Instance();
  UserManager& user = UserManager::Instance();
  // Stores between BeginWinResult and EndWinResult belong to one win, so the second one replaces
  // the first in the totals.
  user.BeginWinResult();
  user.SetLevelStarAndScore(4, 3, 3500);  // the splash
  user.SetLevelStarAndScore(4, 3, 9000);  // after the bonus
  user.EndWinResult();
  // 9000 and not 3500 + 9000 = 12500; likewise the star total below is 3 and not 6.
  EXPECT_EQ(dm.GetDBKey(DBKey::DB_NowPssscore, 0), 9000);
  EXPECT_EQ(dm.GetDBKey(DBKey::LevelScore(4), 0), 9000);
  EXPECT_EQ(dm.GetDBKey(DBKey::LevelStar(4), 0), 3);
  EXPECT_EQ(dm.GetDBKey(DBKey::DB_AllLevelStar, 0), 3);
  // A later win counts again.
  user.BeginWinResult();
  user.SetLevelStarAndScore(4, 3, 9500);
  user.SetLevelStarAndScore(4, 3, 9500);
  user.EndWinResult();
  // The bracket was closed, so the same level adds to the score total again, once: 9000 + 9500 =
  // 18500.
  EXPECT_EQ(dm.GetDBKey(DBKey::DB_NowPssscore, 0), 18500);
}

TEST_F(PassLevelBonusTest, StarGoldIsPaidOncePerStarAndLevel) {
  PassLevel& rules = Board(994, 2, 1);
  UserManager& user = UserManager::Instance();
  LevelManager& lm = LevelManager::Instance();
  lm.iLevelIndex = 994;
  const int gold0 = user.getGold();
  lm.iStarResult = 2;
  EXPECT_EQ(rules.GoogleRewardGBForWin(), 2);
  EXPECT_EQ(user.getGold(), gold0 + 2);
  ASSERT_TRUE(rules.GbNumberText);
  EXPECT_EQ(rules.GbNumberText->text(), "+2");
  // Two stars of this level are already paid, so the third brings 1 and not 3.
  lm.iStarResult = 3;
  EXPECT_EQ(rules.GoogleRewardGBForWin(), 1);
  EXPECT_EQ(rules.GbNumberText->text(), "+1");
  // A marker value: the calls below pay nothing and must leave the text alone, which could not be
  // seen if "+1" were still there.
  rules.GbNumberText->SetText("0");
  for (int stars : {1, 2, 3, 0}) {
    lm.iStarResult = stars;
    EXPECT_EQ(rules.GoogleRewardGBForWin(), 0) << stars;
  }
  EXPECT_EQ(rules.GbNumberText->text(), "0") << "the text keeps its value";
  EXPECT_EQ(user.getGold(), gold0 + 3);
  EXPECT_EQ(rules.ShownWinGold(), 0);
}

TEST_F(PassLevelBonusTest, NextOpensLevelsTwoAndThreeDirectlyAndTheMapAfterThree) {
  struct Case {
    int level;
    EnumSceneType scene;
    int next;
  };
  for (const Case& c : {Case{1, EnumSceneType::GameScene, 2}, Case{2, EnumSceneType::GameScene, 3},
                        Case{3, EnumSceneType::LevelScene, 3}}) {
    SCOPED_TRACE(c.level);
    // The board's file number (996 to 998) is just a place to build on. Next goes by iLevelIndex,
    // which is set by hand afterwards.
    PassLevel& rules = Board(995 + c.level, 2, 1);
    LevelManager::Instance().iLevelIndex = c.level;
    rules.NextBtnCallBack();
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, c.scene);
    // Levels 1 and 2 move the selection on by one, while after level 3 it stays at 3 and the map
    // opens.
    EXPECT_EQ(DataManager::iSelectNowLv, c.next);
    EXPECT_EQ(DataManager::Instance().GetDBKey("FB_Leveltype", std::string()), "normal");
    TearDown();
    SetUp();
  }
}

TEST_F(PassLevelBonusTest, TheWinPacingCountsOneWinIn120Seconds) {
  Board(999, 2, 1);
  UserManager::Instance().iNowPassLevelID = 11;
  DataManager& dm = DataManager::Instance();
  PassLevel::action->PlayWinInterstitial();
  const int first = dm.GetDBKey("DB_PayWinInterstitialLastTime", 0);
  EXPECT_GT(first, 0);
  EXPECT_EQ(dm.GetDBKey(DBKey::Day("FB_inadsnum"), 0), 1);
  PassLevel::action->PlayWinInterstitial();
  EXPECT_EQ(dm.GetDBKey(DBKey::Day("FB_inadsnum"), 0), 1) << "within 120 s";
  // Moving the stored time back by 120 s stands in for waiting. At least 120 s have then passed,
  // so the next win counts again, which also fixes the limit itself as already long enough.
  dm.SaveDBKey("DB_PayWinInterstitialLastTime", first - 120);
  PassLevel::action->PlayWinInterstitial();
  EXPECT_EQ(dm.GetDBKey(DBKey::Day("FB_inadsnum"), 0), 2);
}

}  // namespace
