// Firing a special: the dispatch from a removed piece (CandyObj::RemoveSkill) and the line and
// area patterns of SkillController: the per-side stagger, the stop rule, chain-cover hits,
// floor tiles along a line, the wrapped blast's ring, the triple lines clamped at the edges,
// the diagonal X with falling pieces, and the score of a blast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "SkillBoard.h"
#include "board/CandyObj.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "engine/core/Transform.h"
#include "level/LevelManager.h"
#include "obstacles/BarrierObj.h"

namespace {

using S = CandyState;
using K = SkillType;

class SpecialFireTest : public SkillBoardTest {
 protected:
  static bool Gone(int row, int col) { return Piece(row, col) == nullptr; }
  static bool HasFloorTile(int row, int col) {
    const BarrierObj* b = GribSpawner::spawn->BarrierAt(row, col);
    return b && b->barrier.Key == "PDB";
  }
};

// ---- row and column ----------------------------------------------------------------------------

TEST_F(SpecialFireTest, ARowBlastCountsItsStaggerOverTakenPiecesOnly) {
  ASSERT_TRUE(Board({". . . . . .", "A A _ B C E"}));
  CandyObj* guarded = Piece(0, 3);
  guarded->candy.isProtect = true;
  sc_->PDestroyRow(0, 0, -1, false, false, true);
  // The origin holds no special: it leaves at once as an ordinary removal.
  EXPECT_EQ(StateAt(0, 0), S::REMOVING);
  EXPECT_FALSE(Piece(0, 0)->candy.isSkillRemove);
  for (auto [col, index] : {std::pair{1, 1.0f}, std::pair{4, 2.0f}, std::pair{5, 3.0f}}) {
    EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
    EXPECT_FLOAT_EQ(Piece(0, col)->candy.RemoveIndex, index) << col;
    EXPECT_TRUE(Piece(0, col)->candy.isSkillRemove) << col;
  }
  EXPECT_EQ(guarded->candy.State, S::NONE);
  EXPECT_EQ(StateAt(1, 1), S::NONE);  // another row
  // 200 for each of the three taken pieces, and the pop-up of their 600 (twice).
  EXPECT_EQ(LevelManager::LevelScore, 1200);
  StepFor(0.3);
  EXPECT_EQ(LevelManager::LevelScore, 1800);
  StepFor(0.4);
  for (int col : {0, 1, 4, 5}) EXPECT_TRUE(Gone(0, col)) << col;
  EXPECT_EQ(Piece(0, 3), guarded);
}

TEST_F(SpecialFireTest, AFiredRowSpecialStopsAfterThe400PieceOnItsSideOnly) {
  ASSERT_TRUE(Board({". . . . . . .", "A B W4 C A D E"}));
  CandyObj* far1 = Piece(0, 0);
  CandyObj* far2 = Piece(0, 1);
  CandyObj* special = Special(0, 4, K::H_SKILL);
  special->Destroy();
  StepFor(0.05);
  EXPECT_EQ(special->candy.skillType, K::NONE);  // fired
  EXPECT_EQ(StateAt(0, 3), S::REMOVING);
  EXPECT_EQ(StateAt(0, 2), S::REMOVING);  // the 400 piece itself goes
  EXPECT_EQ(StateAt(0, 5), S::REMOVING);
  EXPECT_EQ(StateAt(0, 6), S::REMOVING);
  StepFor(0.6);
  EXPECT_EQ(Piece(0, 0), far1);
  EXPECT_EQ(Piece(0, 1), far2);
  EXPECT_EQ(far1->candy.State, S::NONE);
  for (int col = 2; col <= 6; ++col) EXPECT_TRUE(Gone(0, col)) << col;
}

TEST_F(SpecialFireTest, AColumnBlastGoesDownThenUpWithItsOwnStaggerEachWay) {
  ASSERT_TRUE(Board({"A .", "B .", "A .", "C .", "A .", "D ."}));
  CandyObj* special = Special(2, 0, K::V_SKILL);
  special->Destroy();
  StepFor(0.02);
  EXPECT_FLOAT_EQ(Piece(1, 0)->candy.RemoveIndex, 1);
  EXPECT_FLOAT_EQ(Piece(0, 0)->candy.RemoveIndex, 2);
  EXPECT_FLOAT_EQ(Piece(3, 0)->candy.RemoveIndex, 1);
  EXPECT_FLOAT_EQ(Piece(5, 0)->candy.RemoveIndex, 3);
  EXPECT_EQ(StateAt(2, 1), S::NONE);  // the next column
}

TEST_F(SpecialFireTest, ASpecialThatMustNotFireLeavesAsAPlainPiece) {
  ASSERT_TRUE(Board({". . . .", "A A B C"}));
  CandyObj* special = Special(0, 0, K::H_SKILL);
  special->candy.isUseSkill = false;  // the second piece of a swapped pair
  special->Destroy();
  StepFor(0.3);
  EXPECT_TRUE(Gone(0, 0));
  for (int col = 1; col < 4; ++col) EXPECT_EQ(StateAt(0, col), S::NONE) << col;
  EXPECT_EQ(LevelManager::LevelScore, 0);
}

TEST_F(SpecialFireTest, BlockedCellsHitTheirChainCoverAndTheLineGoesOn) {
  ASSERT_TRUE(Board({". . . . . .", ". . . . . .", "A B/bgdj2 C NB/bgdj3 E/bgdj1 ."}));
  Piece(0, 1)->candy.isProtect = true;  // pieces the blast cannot take
  sc_->PDestroyRow(0, 0, -1, false, false, false);
  // One hit each for the protected piece and the piece no blast takes; the takeable piece
  // under the third cover is taken (its cover then shields it) and hits nothing here.
  EXPECT_EQ(sc_->suoHits, 2);
  EXPECT_EQ(StateAt(0, 1), S::NONE);
  EXPECT_EQ(StateAt(0, 3), S::NONE);
  EXPECT_EQ(StateAt(0, 2), S::REMOVING);
  EXPECT_EQ(StateAt(0, 5), S::REMOVING);

  // The wrapped blast hits a blocked cell of its inner square twice: inner scan and ring.
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . A/bgdj2 . .", ". . . . .", ". . . . ."}, 902));
  Piece(2, 2)->candy.isProtect = true;
  sc_->PDestroyL(1, 1, -1, false);
  EXPECT_EQ(sc_->suoHits, 2);
  EXPECT_EQ(StateAt(2, 2), S::NONE);
}

// ---- floor tiles -------------------------------------------------------------------------------

TEST_F(SpecialFireTest, FloorTilesSpreadUpToTheFirstPieceUnderAShieldingTop) {
  ASSERT_TRUE(Board({". . . . . .", "A:PDB A A/Z A A ."}));
  CandyObj* special = Special(0, 0, K::H_SKILL);
  special->Destroy();
  StepFor(0.02);
  EXPECT_TRUE(Piece(0, 1)->candy.islaying);
  EXPECT_TRUE(Piece(0, 2)->candy.islaying);  // the last one, under the lock
  EXPECT_FALSE(Piece(0, 3)->candy.islaying);
  EXPECT_FALSE(Piece(0, 4)->candy.islaying);
  StepFor(0.6);
  EXPECT_TRUE(HasFloorTile(0, 1));
  EXPECT_FALSE(HasFloorTile(0, 3));
  EXPECT_FALSE(HasFloorTile(0, 4));
}

// ---- diagonal X --------------------------------------------------------------------------------

TEST_F(SpecialFireTest, TheXTakesNoFallingPieceBelowAndListsButKeepsOneAbove) {
  ASSERT_TRUE(Board({". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                     ". . . . . . .", ". . . . . . .", ". . . . . . ."}));
  CandyObj* lowFalling = Piece(1, 1);
  CandyObj* highFalling = Piece(5, 5);
  lowFalling->candy.State = S::MOVE;
  highFalling->candy.State = S::MOVE;
  sc_->PDestroyT(3, 3, -1, false, false);
  EXPECT_EQ(lowFalling->candy.State, S::MOVE);
  EXPECT_EQ(highFalling->candy.State, S::MOVE);
  EXPECT_FLOAT_EQ(highFalling->candy.RemoveIndex, 0);
  // The arms go on past them; the stagger is the distance.
  EXPECT_EQ(StateAt(0, 0), S::REMOVING);
  EXPECT_FLOAT_EQ(Piece(0, 0)->candy.RemoveIndex, 3);
  EXPECT_EQ(StateAt(6, 6), S::REMOVING);
  EXPECT_FLOAT_EQ(Piece(2, 4)->candy.RemoveIndex, 1);
  EXPECT_FLOAT_EQ(Piece(6, 0)->candy.RemoveIndex, 3);
  EXPECT_EQ(StateAt(3, 3), S::NONE);  // the origin is not touched
  EXPECT_EQ(StateAt(3, 4), S::NONE);
  EXPECT_EQ(LevelManager::LevelScore, 10 * 200);  // 12 diagonal cells, 2 of them falling
}

// ---- wrapped -----------------------------------------------------------------------------------

TEST_F(SpecialFireTest, TheWrappedSpecialRemovesItsEightNeighboursAndShakesTheRing) {
  ASSERT_TRUE(Board({". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                     ". . . . . . .", ". . . . . . .", ". . . . . . ."}));
  std::vector<CandyObj*> ring;
  for (int r = 1; r <= 5; ++r)
    for (int c = 1; c <= 5; ++c)
      if (std::max(std::abs(r - 3), std::abs(c - 3)) == 2) ring.push_back(Piece(r, c));
  ASSERT_EQ(ring.size(), 16u);
  CandyObj* outside = Piece(0, 0);
  CandyObj* special = Special(3, 3, K::L_SKILL);
  special->Destroy();
  StepFor(0.02);
  for (int r = 2; r <= 4; ++r)
    for (int c = 2; c <= 4; ++c)
      if (r != 3 || c != 3) {
        EXPECT_EQ(StateAt(r, c), S::REMOVING) << r << "," << c;
      }
  for (CandyObj* p : ring) EXPECT_EQ(p->candy.State, S::MOVING);
  EXPECT_EQ(outside->candy.State, S::NONE);
  EXPECT_EQ(LevelManager::LevelScore, 8 * 200 * 2);  // 200 each and the pop-up of the sum

  // The ring is knocked outward and comes back; the corner of the square goes down-left.
  StepFor(0.25);
  const engine::Vector3 knocked = Piece(1, 1)->render->transform()->localPosition();
  EXPECT_LT(knocked.x, -0.1f);
  EXPECT_LT(knocked.y, -0.1f);
  const engine::Vector3 side = Piece(3, 5)->render->transform()->localPosition();
  EXPECT_GT(side.x, 0.1f);
  EXPECT_NEAR(side.y, 0, 1e-4);
  StepFor(0.4);
  for (CandyObj* p : ring) {
    EXPECT_EQ(Piece(p->candy.Position.row(), p->candy.Position.column()), p);
    EXPECT_EQ(p->candy.State, S::NONE);
  }
  for (int r = 2; r <= 4; ++r)
    for (int c = 2; c <= 4; ++c) EXPECT_TRUE(Gone(r, c)) << r << "," << c;
}

// ---- triple lines ------------------------------------------------------------------------------

TEST_F(SpecialFireTest, TripleRowsClampAtTheEdgesAndHoldTheBoardWhileTheStripeGrows) {
  struct Case {
    int specialRow;
    int firstRow;  // rows firstRow .. firstRow + 2 go
  };
  const std::vector<std::string> rows(6, ". . . . .");
  int level = 910;
  for (const Case c : {Case{5, 3}, Case{0, 0}, Case{3, 2}}) {
    ASSERT_TRUE(Board(rows, level++));
    Special(c.specialRow, 2, K::H3_SKILL)->Destroy();
    StepFor(0.1);
    EXPECT_EQ(logic_->mGameState, GameState::WAITREMOVE) << c.specialRow;
    for (int r = 0; r < 6; ++r)
      if (r != c.specialRow) {
        EXPECT_EQ(StateAt(r, 0), S::NONE) << c.specialRow << " " << r;
      }
    StepFor(0.6);
    EXPECT_EQ(logic_->mGameState, GameState::NONE) << c.specialRow;
    StepFor(0.5);
    for (int r = 0; r < 6; ++r)
      for (int col = 0; col < 5; ++col) {
        const bool blasted = r >= c.firstRow && r <= c.firstRow + 2;
        EXPECT_EQ(Gone(r, col), blasted) << c.specialRow << ": " << r << "," << col;
      }
  }
}

TEST_F(SpecialFireTest, TripleColumnsClampAtTheLastColumn) {
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . ."}));
  Special(1, 4, K::V3_SKILL)->Destroy();
  StepFor(1.2);
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 5; ++col) EXPECT_EQ(Gone(r, col), col >= 2) << r << "," << col;
}

TEST_F(SpecialFireTest, ASpecialOnTheOriginOfAnOuterRowKeepsItsKind) {
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  CandyObj* column = Special(3, 2, K::V_SKILL);
  Special(2, 2, K::H3_SKILL)->Destroy();
  StepFor(1.2);
  EXPECT_EQ(Piece(3, 2), column);
  EXPECT_EQ(column->candy.skillType, K::V_SKILL);
  EXPECT_EQ(column->candy.State, S::NONE);
  EXPECT_TRUE(Gone(3, 0));
  EXPECT_TRUE(Gone(1, 2));  // the lower row's origin held no special
  EXPECT_FALSE(Gone(4, 2));
}

// ---- plus and small X --------------------------------------------------------------------------

TEST_F(SpecialFireTest, ThePlusTakesFourNeighboursAtRestWithoutScore) {
  ASSERT_TRUE(Board({". . .", ". . .", ". . ."}));
  Piece(2, 1)->candy.State = S::MOVE;  // falling into the cell above
  sc_->PDestroyCL(1, 1, 1, false);
  EXPECT_FLOAT_EQ(Piece(0, 1)->candy.RemoveIndex, 1);  // below, left, right in scan order
  EXPECT_FLOAT_EQ(Piece(1, 0)->candy.RemoveIndex, 2);
  EXPECT_FLOAT_EQ(Piece(1, 2)->candy.RemoveIndex, 3);
  EXPECT_EQ(StateAt(2, 1), S::MOVE);
  EXPECT_EQ(StateAt(0, 0), S::NONE);
  EXPECT_EQ(LevelManager::LevelScore, 0);

  sc_->PDestroySmallX(1, 1, 1, false);
  for (auto [r, c] : {std::pair{0, 0}, std::pair{0, 2}, std::pair{2, 0}, std::pair{2, 2}})
    EXPECT_EQ(StateAt(r, c), S::REMOVING) << r << "," << c;
  EXPECT_EQ(LevelManager::LevelScore, 4 * 200 * 2);
}

}  // namespace
