// The colour bomb and the board-wide blasts: a line of five leaves a bomb that fires when it is
// removed (gathering, one ball per piece of its colour, the colour sweep) and then leaves its
// cell, so its column never stays held; the colour it takes when it has none; a bomb taken by
// a coloured blast; the family that turns the colour into specials; the two-bomb wipe and the
// colour wheel's wipe, ring by ring.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "SkillBoard.h"
#include "board/CandyObj.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "level/LevelManager.h"

namespace {

using S = CandyState;
using K = SkillType;

class ColourBombTest : public SkillBoardTest {
 protected:
  // The cells that hold a piece of kind `type` now.
  static std::vector<CandyObj*> OfType(int type, int height, int width) {
    std::vector<CandyObj*> out;
    for (CandyObj* p : AllPieces(height, width))
      if (p->candy.CandyType == type) out.push_back(p);
    return out;
  }
};

TEST_F(ColourBombTest, ALineOfFiveLeavesABombThatFiresAndThenFreesItsCell) {
  ASSERT_TRUE(Board({"B B A A B", "A D B E A", "D A D A D", "C C C C C"}));
  rc_->Check();
  CandyObj* bomb = Piece(0, 0);
  ASSERT_EQ(bomb->candy.skillType, K::C_SKILL);
  ASSERT_EQ(bomb->candy.CandyType, 100);
  StepFor(0.3);  // the rest of the line leaves
  std::vector<engine::Ref<CandyObj>> blues;
  for (CandyObj* p : OfType(4, 4, 5)) blues.emplace_back(p);
  ASSERT_EQ(blues.size(), 4u);
  const int others = int(AllPieces(4, 5).size()) - 1 - 4;

  bomb->Destroy();
  StepFor(0.05);
  // No colour of its own: the first plain piece from the bottom-left gives it one (blue).
  EXPECT_EQ(bomb->candy.CandyType, 4);
  EXPECT_EQ(bomb->candy.skillType, K::C_SKILL);
  // It waits in its cell through the gathering: busy, holding its column.
  StepFor(1.2);
  EXPECT_EQ(Piece(0, 0), bomb);
  EXPECT_TRUE(bomb->IsBusy());
  StepFor(0.5);  // the balls are on their way
  for (const auto& p : blues) EXPECT_TRUE(p->candy.isSelectC);
  for (const auto& p : blues) EXPECT_EQ(p->candy.State, S::NONE);

  const int before = LevelManager::LevelScore;
  StepFor(1.1);  // the colour sweep
  for (const auto& p : blues) EXPECT_TRUE(!p || p->candy.State == S::REMOVING);
  StepFor(0.35);
  // 200 for each, and the pop-up of the sum credited twice.
  EXPECT_EQ(LevelManager::LevelScore - before, 4 * 200 * 3);
  StepFor(0.35);
  EXPECT_EQ(Piece(0, 0), nullptr);  // the bomb has gone: the column is free
  EXPECT_TRUE(OfType(4, 4, 5).empty());
  EXPECT_EQ(int(AllPieces(4, 5).size()), others);
  for (CandyObj* p : AllPieces(4, 5)) EXPECT_FALSE(p->IsBusy());
}

TEST_F(ColourBombTest, ABombWithoutAnyPlainPieceToTakeAColourSweepsNothing) {
  ASSERT_TRUE(Board({"CHO CHO CHO", "CHO A CHO", "CHO CHO CHO"}));
  EXPECT_EQ(CandyObj::GetRandType(), 1);
  CandyObj* bomb = Special(1, 1, K::C_SKILL);
  bomb->candy.CandyType = 100;
  EXPECT_EQ(CandyObj::GetRandType(), -1);  // a special gives no colour
  bomb->Destroy();
  StepFor(3.5);
  EXPECT_EQ(Piece(1, 1), nullptr);
  // Taken like a matched piece, the bomb breaks the chocolate beside it (its neighbour hits);
  // the corners stay, and no sweep scores.
  EXPECT_EQ(AllPieces(3, 3).size(), 4u);
  for (auto [r, c] : {std::pair{0, 0}, std::pair{0, 2}, std::pair{2, 0}, std::pair{2, 2}})
    EXPECT_NE(Piece(r, c), nullptr) << r << "," << c;
  EXPECT_EQ(LevelManager::LevelScore, 0);
}

TEST_F(ColourBombTest, TheFirstPlainPieceFromTheBottomLeftGivesTheColour) {
  ASSERT_TRUE(Board({"A B", "CHO C", "CHO D"}));
  EXPECT_EQ(CandyObj::GetRandType(), 4);  // row 0 first, left to right
  Special(0, 1, K::V_SKILL);
  EXPECT_EQ(CandyObj::GetRandType(), 3);
}

TEST_F(ColourBombTest, ABombTakenByARedRowBlastFiresForRed) {
  ASSERT_TRUE(Board({"C A B A B", "A B A C A", "A C D B E"}));
  CandyObj* bomb = Special(0, 3, K::C_SKILL);
  bomb->candy.CandyType = 100;
  Special(0, 0, K::H_SKILL)->Destroy();
  StepFor(0.05);
  EXPECT_EQ(bomb->candy.CandyType, 1);
  EXPECT_EQ(bomb->candy.State, S::REMOVING);
  StepFor(3.6);
  EXPECT_TRUE(OfType(1, 3, 5).empty());
  EXPECT_EQ(OfType(2, 3, 5).size(), 3u);  // the other colours above the row stay
  EXPECT_EQ(OfType(3, 3, 5).size(), 2u);
  for (int col = 0; col < 5; ++col) EXPECT_EQ(Piece(0, col), nullptr) << col;
}

TEST_F(ColourBombTest, TheDiagonalFamilyTurnsItsColourIntoSpecialsButNotUnderAnEffectTop) {
  ASSERT_TRUE(Board({"A C A C A", "C A B A C", "A B/T A C A", "C A C A C"}));
  CandyObj* bomb = Special(0, 0, K::T_C_SKILL);
  bomb->candy.CandyType = 2;
  CandyObj* covered = Piece(1, 1);
  CandyObj* open = Piece(2, 2);
  bomb->Destroy();
  StepFor(2.5);  // every ball has landed, the sweep is still to come
  EXPECT_EQ(open->candy.skillType, K::T_SKILL);
  EXPECT_TRUE(open->candy.isChangToSkillByC);
  EXPECT_EQ(covered->candy.skillType, K::NONE);
  EXPECT_TRUE(covered->candy.isSelectC);
  EXPECT_TRUE(covered->candy.isChangToSkillByC);
  StepFor(1.5);
  EXPECT_EQ(Piece(1, 1), nullptr);  // removed like the others
  EXPECT_EQ(Piece(0, 0), nullptr);
}

TEST_F(ColourBombTest, TwoBombsWipeTheBoardRingByRingAndSpecialsInsideDoNotFire) {
  ASSERT_TRUE(Board({". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                     ". . . . . . .", ". . . . . . .", ". . . . . . ."}));
  CandyObj* stripe = Special(0, 6, K::H_SKILL);  // three rings away
  Special(3, 3, K::C_C_SKILL)->Destroy();
  StepFor(3.4);
  EXPECT_EQ(StateAt(3, 2), S::NONE);  // the build-up is still running
  StepFor(0.1);
  for (int r = 0; r < 7; ++r) {
    for (int c = 0; c < 7; ++c) {
      const int ring = std::max(std::abs(r - 3), std::abs(c - 3));
      if (ring == 0) continue;
      CandyObj* p = Piece(r, c);
      ASSERT_NE(p, nullptr) << r << "," << c;
      EXPECT_EQ(p->candy.State, S::REMOVING) << r << "," << c;
      EXPECT_FLOAT_EQ(p->candy.RemoveIndex, 3.0f * float(ring)) << r << "," << c;
    }
  }
  EXPECT_EQ(stripe->candy.skillType, K::NONE);
  EXPECT_EQ(LevelManager::LevelScore, 48 * 20 * 2);
  StepFor(0.8);
  EXPECT_TRUE(AllPieces(7, 7).empty());
}

TEST_F(ColourBombTest, TheColourWheelsWipeGrowsFromItsBlockAndTakesTheWheelAway) {
  ASSERT_TRUE(Board(
      {". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."}));
  CandyObj* inner = Piece(1, 1);
  CandyObj* outer = Piece(0, 0);
  CandyObj* special = Special(5, 5, K::V_SKILL);
  // The wheel's top-left cell is (3, 2): its block is rows 2 and 3, columns 2 and 3.
  sc_->StartRoutine(sc_->PDestroyQP(3, 2, false));
  for (auto [r, c] : {std::pair{3, 2}, std::pair{3, 3}, std::pair{2, 2}, std::pair{2, 3}})
    EXPECT_EQ(Piece(r, c), nullptr) << r << "," << c;
  EXPECT_FLOAT_EQ(inner->candy.RemoveIndex, 3);
  EXPECT_FLOAT_EQ(outer->candy.RemoveIndex, 6);
  EXPECT_EQ(outer->candy.State, S::REMOVING);
  EXPECT_FALSE(outer->candy.islaying);
  EXPECT_EQ(special->candy.skillType, K::NONE);
  EXPECT_EQ(LevelManager::LevelScore, 35 * 20 * 2);
  StepFor(0.6);
  EXPECT_TRUE(AllPieces(6, 6).empty());
}

}  // namespace
