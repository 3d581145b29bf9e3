// The dead-board test and the reshuffle it asks the level rules for, on small fixture boards:
// the pieces are dealt again onto a board with a move and no ready line, specials and locked
// pieces stay, no reshuffle after the last move, and a board that no deal can save is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MatchBoard.h"
#include "level/CandyShuffleParent.h"
#include "level/PassLevel.h"
#include "ui/UI.h"

namespace {

class ReshuffleTest : public MatchBoardTest {
 protected:
  void SetUp() override {
    MatchBoardTest::SetUp();
    PassLevel::isWinFlag = false;
    PassLevel::isLoseFlag = false;
    DataManager::bSkillIng = false;
  }
  void TearDown() override {
    PassLevel::action.reset();
    CandyShuffleParent::action.reset();
    PassLevel::isLoseFlag = false;
    MatchBoardTest::TearDown();
  }
  // The level rules beside the board, with `moves` left.
  PassLevel* Rules(int moves) {
    LevelManager::iNowMove = moves;
    rules_ = engine::GameObject::Create("PassLevel")->AddComponent<PassLevel>();
    PassLevel::action = rules_;
    engine::World::StepHeadless();  // its start (which clears the level's flags) has run
    PassLevel::isLoseFlag = false;
    return rules_;
  }
  // The keys of the board, the top row first.
  static std::vector<std::string> Keys() {
    std::vector<std::string> out;
    const auto size = LevelManager::Instance().GribVisibleSize;
    for (int r = size.height - 1; r >= 0; --r)
      for (int c = 0; c < size.width; ++c) {
        CandyObj* p = Piece(r, c);
        out.push_back(p ? p->candy.Key : "-");
      }
    return out;
  }
  static std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }

  PassLevel* rules_ = nullptr;
};

TEST_F(ReshuffleTest, ADeadBoardIsDealtAgainOntoABoardWithAMove) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(7);
  const std::vector<std::string> before = Keys();
  ASSERT_FALSE(rc_->CheckStalemate(false, false, false));
  rc_->CheckStalemateGoIEnumerator(true);
  EXPECT_TRUE(rules->isRestChange);
  // While it runs the dead-board test waits.
  rc_->CheckStalemateGoIEnumerator(true);
  StepFor(4);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_EQ(Sorted(Keys()), Sorted(before));
  EXPECT_FALSE(rc_->CheckThreeRemove());
  const auto move = rc_->CheckStalemate(false, false, false);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->size(), 3u);
  EXPECT_EQ(LevelManager::iNowMove, 7);
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/candy_shuffling"), 1);
  // Every piece flew to its cell and stands where the grid has it.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      CandyObj* p = Piece(r, c);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->candy.Position, Position(float(r), float(c)));
      EXPECT_NEAR(p->transform()->localPosition().x, c * 0.76f, 1e-3);
      EXPECT_NEAR(p->transform()->localPosition().y, r * 0.76f, 1e-3);
    }
}

TEST_F(ReshuffleTest, TheRequestedReshuffleRunsUnderTheBanner) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(4);
  CandyShuffleParent* banner =
      engine::GameObject::Create("ShuffleBanner")->AddComponent<CandyShuffleParent>();
  const std::vector<std::string> before = Keys();
  rules->StartCheckStalemate(false);
  EXPECT_TRUE(rules->isRestChange);
  ASSERT_TRUE(banner->xipai1Obj && banner->xipai2Obj);
  EXPECT_FALSE(banner->candy_in);
  // The pieces stay on the board until the banner has opened.
  StepFor(0.2);
  EXPECT_EQ(Keys(), before);
  StepFor(0.5);
  EXPECT_TRUE(banner->candy_in);
  EXPECT_FALSE(banner->candy_out);
  StepFor(1.0);
  EXPECT_TRUE(banner->candy_out);
  StepFor(4);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_FALSE(banner->xipai1Obj);  // the banner has closed and gone
  EXPECT_EQ(Sorted(Keys()), Sorted(before));
  EXPECT_TRUE(rc_->CheckStalemate(false, false, false));
  const std::vector<std::string> played = Played();
  EXPECT_EQ(std::count(played.begin(), played.end(), "Audio/candy_shuffle"), 1);
}

TEST_F(ReshuffleTest, TheFirstThousandTrialsNeverAcceptAReadyLine) {
  // A ready line in the bottom row and a move above it.
  ASSERT_TRUE(Make({"B C B", "C A C", "A A A"}));
  PassLevel* rules = Rules(5);
  ASSERT_TRUE(rc_->CheckThreeRemove());
  ASSERT_TRUE(rc_->CheckStalemate(false, false, false));
  EXPECT_FALSE(rules->ReadCandyDeal(0));
  EXPECT_FALSE(rules->ReadCandyDeal(999));
  EXPECT_TRUE(rules->ReadCandyDeal(1000));
  // A board without a move is never accepted.
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}, 940));
  rules = Rules(5);
  EXPECT_FALSE(rules->ReadCandyDeal(0));
  EXPECT_FALSE(rules->ReadCandyDeal(5000));
}

TEST_F(ReshuffleTest, NoReshuffleAfterTheLastMove) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(0);
  const std::vector<std::string> before = Keys();
  DataManager::bSkillIng = true;
  rc_->CheckStalemateGoIEnumerator(true);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_FALSE(DataManager::bSkillIng);  // the end-of-moves check takes over
  StepFor(3);
  EXPECT_EQ(Keys(), before);
}

TEST_F(ReshuffleTest, ABoosterShuffleOnABoardNotAtRestEndsTheEffect) {
  ASSERT_TRUE(Make({"A B C", "C A B", "B C A"}));
  PassLevel* rules = Rules(4);
  const std::vector<std::string> before = Keys();
  Piece(1, 1)->candy.State = CandyState::MOVING;
  // The shuffle booster's effect: bSkillIng set, then the reshuffle asked for.
  DataManager::bSkillIng = true;
  rules->StartCheckStalemate(false);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_FALSE(DataManager::bSkillIng) << "the board would take no swap again";
  // The automatic test leaves a flag it did not set alone.
  DataManager::bSkillIng = true;
  rules->StartCheckStalemate(true);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_TRUE(DataManager::bSkillIng);
  DataManager::bSkillIng = false;
  Piece(1, 1)->candy.State = CandyState::NONE;
  StepFor(1);
  EXPECT_EQ(Keys(), before);
}

TEST_F(ReshuffleTest, SpecialsAndLockedPiecesKeepTheirCells) {
  // Colour (row + column) mod 3: no line, no move.
  ASSERT_TRUE(Make({"A B C A", "C A B C", "B C A B/Z", "A B C A"}));
  Piece(3, 3)->InitCandyObj(3, 3, "A", int(CreateSkillType::H_SKILL), "0");
  PassLevel* rules = Rules(5);
  CandyObj* special = Piece(3, 3);
  CandyObj* locked = Piece(1, 3);
  ASSERT_EQ(special->candy.skillType, SkillType::H_SKILL);
  ASSERT_FALSE(rc_->CheckStalemate(false, false, false));
  rc_->CheckStalemateGoIEnumerator(true);
  EXPECT_TRUE(rules->isRestChange);
  StepFor(4);
  EXPECT_FALSE(rules->isRestChange);
  EXPECT_EQ(Piece(3, 3), special);
  EXPECT_EQ(Piece(1, 3), locked);
  EXPECT_TRUE(rc_->CheckStalemate(false, false, false));
  EXPECT_FALSE(PassLevel::isLoseFlag);
}

TEST_F(ReshuffleTest, ABoardThatNoDealCanSaveIsLostAtOnce) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  } cases[] = {
      {"two of each colour", {"A B C", "B C A"}},
      {"every piece locked", {"A/Z B/Z C/Z", "C/Z A/Z B/Z", "B/Z C/Z A/Z"}},
  };
  int level = 930;
  for (const Case& c : cases) {
    ASSERT_TRUE(Make(c.rows, level++)) << c.name;
    PassLevel::isLoseFlag = false;
    PassLevel* rules = Rules(5);
    const std::vector<std::string> before = Keys();
    rc_->CheckStalemateGoIEnumerator(true);
    StepFor(3);
    EXPECT_TRUE(PassLevel::isLoseFlag) << c.name;
    EXPECT_FALSE(rules->isRestChange) << c.name;
    EXPECT_EQ(Sorted(Keys()), Sorted(before)) << c.name;  // no piece is left off the board
    // The lost level asks for nothing more.
    rc_->CheckStalemateGoIEnumerator(true);
    EXPECT_FALSE(rules->isRestChange) << c.name;
  }
}

}  // namespace
