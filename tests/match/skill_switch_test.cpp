// Two swapped specials, or a colour bomb with any piece: the pair table, and the road of a swap
// that combines (the pieces change places, the combination fires from the partner's former
// cell, the partner's own special never fires in pairs without a bomb; a bomb's special partner
// stays and fires when the sweep removes it).
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "SkillBoard.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "engine/core/Ref.h"

namespace {

using S = CandyState;
using K = SkillType;

// Checks which combined kind two swapped specials give, then plays such swaps on 5 by 5 boards and
// looks at which cells lose their pieces. The pair table is tested alone through CombinedKind.
// Most board tests place specials, swap them through the fixture's Drag, let time run with StepFor
// and compare cell states with the expected rows, columns or colour. The dragged piece is passed
// first, and its new cell is the centre of the blast in pairs without a bomb. The last test calls
// SkillSwitch directly to see that a refused pair stays where it was.
TEST(CombinedKind, ThePairTable) {
  const std::vector<std::tuple<K, K, K>> cases = {
      {K::H_SKILL, K::H_SKILL, K::CROSS_SKILL},
      {K::H_SKILL, K::V_SKILL, K::CROSS_SKILL},
      {K::V_SKILL, K::V_SKILL, K::CROSS_SKILL},
      {K::T_SKILL, K::T_SKILL, K::CROSS_H3_SKILL},
      {K::L_SKILL, K::L_SKILL, K::CROSS_H3_SKILL},
      {K::T_SKILL, K::L_SKILL, K::CROSS_H3_SKILL},
      {K::L_SKILL, K::T_SKILL, K::CROSS_H3_SKILL},
      {K::T_SKILL, K::H_SKILL, K::METER_SKILL},
      {K::V_SKILL, K::T_SKILL, K::METER_SKILL},
      {K::L_SKILL, K::H_SKILL, K::H3_SKILL},
      {K::H_SKILL, K::L_SKILL, K::H3_SKILL},
      {K::L_SKILL, K::V_SKILL, K::V3_SKILL},
      {K::V_SKILL, K::L_SKILL, K::V3_SKILL},
      {K::C_SKILL, K::C_SKILL, K::C_C_SKILL},
      {K::C_SKILL, K::T_SKILL, K::T_C_SKILL},
      {K::L_SKILL, K::C_SKILL, K::L_C_SKILL},
      {K::C_SKILL, K::H_SKILL, K::RANDOM_C_H_V_SKILL},
      {K::V_SKILL, K::C_SKILL, K::RANDOM_C_H_V_SKILL},
      {K::C_SKILL, K::NONE, K::C_SKILL},
      {K::NONE, K::C_SKILL, K::C_SKILL},
      {K::H_SKILL, K::NONE, K::NONE},
      {K::NONE, K::T_SKILL, K::NONE},
      {K::NONE, K::NONE, K::NONE},
  };
  // NONE stands for a plain piece. Only a C_SKILL combines with it, in either order; H_SKILL or
  // T_SKILL beside NONE must give NONE, which means no combination.
  for (const auto& [a, b, want] : cases)
    EXPECT_EQ(CandySpawner::CombinedKind(a, b), want) << int(a) << " + " << int(b);
}

class SkillSwitchTest : public SkillBoardTest {
 protected:
  // The swap test of a player's drag of [r1, c1] onto [r2, c2].
  bool Drag(int r1, int c1, int r2, int c2) {
    CandyObj* a = Piece(r1, c1);
    CandyObj* b = Piece(r2, c2);
    EXPECT_TRUE(a && b);
    // A missing piece has already failed the EXPECT above; returning false makes the caller's
    // ASSERT_TRUE stop the test before a null piece is used.
    if (!a || !b) return false;
    // The call does more than judge the swap: the tests read the new positions and kinds right
    // after it, before any time has passed.
    return CandySpawner::spawn->RuleChecker(a->gameObject(), b->gameObject());
  }
  // Whether a cell's piece is on its way out (or gone).
  static bool Leaving(int row, int col) {
    // Both removal states count, so a test does not depend on how far a piece's removal has got
    // when the cell is read.
    const S s = StateAt(row, col);
    return s == S::REMOVING || s == S::REMOVEEND;
  }
};

TEST_F(SkillSwitchTest, RowOntoColumnFiresACrossFromThePartnersCellAndThePartnerNeverFires) {
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  // Held by Ref rather than looked up again, because after the swap Piece(2, 1) would be the
  // partner and no longer this piece.
  engine::Ref<CandyObj> row = Special(2, 1, K::H_SKILL);
  engine::Ref<CandyObj> column = Special(2, 2, K::V_SKILL);
  ASSERT_TRUE(Drag(2, 1, 2, 2));
  EXPECT_EQ(row->candy.Position, Position(2, 2));
  EXPECT_EQ(column->candy.Position, Position(2, 1));
  EXPECT_FALSE(column->candy.isUseSkill);
  StepFor(0.1);
  for (int c = 0; c < 5; ++c) EXPECT_TRUE(Leaving(2, c)) << "row cell " << c;
  for (int r = 0; r < 5; ++r) EXPECT_TRUE(Leaving(r, 2)) << "column cell " << r;
  // The partner's column (1) is not blasted.
  for (int r : {0, 1, 3, 4}) EXPECT_EQ(StateAt(r, 1), S::NONE) << r;
}

TEST_F(SkillSwitchTest, AnLOntoARowGivesThreeRowsMovedInAtTheEdgeAndOntoAColumnThreeColumns) {
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  Special(0, 1, K::L_SKILL);
  Special(0, 2, K::H_SKILL);
  ASSERT_TRUE(Drag(0, 1, 0, 2));
  // The L lands on (0, 2). Centred there, the three rows would be -1 to 1; the band is moved in by
  // one, so rows 0 to 2 go and the blast keeps its full width.
  StepFor(1.5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Leaving(r, c), r <= 2) << r << "," << c;

  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, 902));
  Special(2, 4, K::L_SKILL);
  Special(3, 4, K::V_SKILL);
  ASSERT_TRUE(Drag(2, 4, 3, 4));
  // The same rule for columns: the L lands on (3, 4), and instead of columns 3 to 5 the band is 2
  // to 4.
  StepFor(1.5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Leaving(r, c), c >= 2) << r << "," << c;
}

TEST_F(SkillSwitchTest, TwoTsAndAnLWithAT) {
  // Both pairs map to CROSS_H3_SKILL, so one expected shape serves both rounds even though the
  // second drags an L and not a T.
  for (auto [a, b, level] :
       {std::tuple{K::T_SKILL, K::T_SKILL, 901}, std::tuple{K::L_SKILL, K::T_SKILL, 902}}) {
    ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}, level));
    engine::Ref<CandyObj> dragged = Special(2, 2, a);
    Special(2, 3, b);
    ASSERT_TRUE(Drag(2, 2, 2, 3));
    EXPECT_EQ(dragged->candy.Position, Position(2, 3));
    StepFor(1.5);
    // Three rows (1 to 3) and three columns (2 to 4) around the partner's former cell.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        EXPECT_EQ(Leaving(r, c), (r >= 1 && r <= 3) || c >= 2) << r << "," << c;
  }
}

// The parameter chooses which of the two pieces is dragged. The bomb goes from (0, 1) to (0, 0)
// either way, so the same expectations hold for both runs.
class BombAndRed : public SkillSwitchTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BombAndRed, RemovesEveryRedPieceAndTheBombFiresFromTheCellItMovedInto) {
  const bool dragBomb = GetParam();
  // The last string is row 0, so the red partner is its A at (0, 0). The five other A pieces stand
  // in no line of three at the start.
  ASSERT_TRUE(Board({"A . . A .", ". . A . .", ". A . . A", ". . . . .", "A B . . ."}));
  engine::Ref<CandyObj> bomb = Special(0, 1, K::C_SKILL);
  // Any start value other than the partner's type would do: the later check for 1 then proves that
  // the swap wrote the red type into the bomb.
  bomb->candy.CandyType = 100;
  engine::Ref<CandyObj> red = Piece(0, 0);
  ASSERT_TRUE(dragBomb ? Drag(0, 1, 0, 0) : Drag(0, 0, 0, 1));
  EXPECT_EQ(bomb->candy.Position, Position(0, 0));
  EXPECT_EQ(bomb->candy.CandyType, 1);
  EXPECT_TRUE(red->candy.isChangeC);
  StepFor(4.0);
  for (CandyObj* p : AllPieces(5, 5)) EXPECT_NE(p->candy.CandyType, 1) << p->candy.Position.x;
  EXPECT_EQ(Piece(0, 0), nullptr);  // the bomb has left the cell it fired from
}

INSTANTIATE_TEST_SUITE_P(EitherDragDirection, BombAndRed, ::testing::Bool());

TEST_F(SkillSwitchTest, BombAndTTurnsThatColourIntoTsAndThePartnerFiresWhenSwept) {
  ASSERT_TRUE(Board({"B . . B .", ". . B . .", ". B . . B", ". . . . .", "C B . . ."}));
  engine::Ref<CandyObj> bomb = Special(0, 0, K::C_SKILL);
  bomb->candy.CandyType = 100;
  engine::Ref<CandyObj> t = Special(0, 1, K::T_SKILL);
  // A plain B that takes no part in the swap and lies away from it, used to show that the change
  // of kind reaches the whole colour.
  engine::Ref<CandyObj> other = Piece(3, 2);
  ASSERT_TRUE(Drag(0, 0, 0, 1));
  EXPECT_EQ(bomb->candy.skillType, K::T_C_SKILL);
  EXPECT_EQ(bomb->candy.CandyType, 2);
  EXPECT_EQ(t->candy.skillType, K::T_SKILL);
  EXPECT_TRUE(t->candy.isChangeC);
  // In the pair without a bomb the partner's isUseSkill stays false. Here it must be set, since
  // this partner keeps its T_SKILL and fires it when it is swept.
  EXPECT_TRUE(t->candy.isUseSkill);
  StepFor(2.5);  // the balls have landed
  EXPECT_EQ(other->candy.skillType, K::T_SKILL);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->candy.State, S::NONE);  // still on the board, in no line
  StepFor(3.0);
  for (CandyObj* p : AllPieces(5, 5)) EXPECT_NE(p->candy.CandyType, 2);
}

TEST_F(SkillSwitchTest, TwoBombsTheDraggedBecomesTheWipeOnThePartnersCell) {
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  engine::Ref<CandyObj> dragged = Special(2, 2, K::C_SKILL);
  engine::Ref<CandyObj> partner = Special(2, 3, K::C_SKILL);
  ASSERT_TRUE(Drag(2, 2, 2, 3));
  EXPECT_EQ(dragged->candy.Position, Position(2, 3));
  EXPECT_EQ(dragged->candy.skillType, K::C_C_SKILL);
  // The combined kind goes to the dragged bomb alone. The partner drops to NONE, so the pair
  // cannot set off two wipes.
  EXPECT_EQ(partner->candy.skillType, K::NONE);
  StepFor(5.0);
  EXPECT_TRUE(AllPieces(5, 5).empty());
}

TEST_F(SkillSwitchTest, ASpecialWithAPlainPieceOrTwoPlainPiecesDoNotCombine) {
  ASSERT_TRUE(Board({". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . ."}));
  Special(2, 2, K::H_SKILL);
  // Covers the special dragged onto a plain piece, the reverse, and two plain pieces. Each refusal
  // must leave positions and states untouched, which also lets the three rounds share one board.
  for (auto [r1, c1, r2, c2] :
       {std::tuple{2, 2, 2, 3}, std::tuple{2, 3, 2, 2}, std::tuple{0, 0, 0, 1}}) {
    CandyObj* a = Piece(r1, c1);
    CandyObj* b = Piece(r2, c2);
    EXPECT_FALSE(CandySpawner::spawn->SkillSwitch(a->gameObject(), b->gameObject()));
    EXPECT_EQ(a->candy.Position, Position(float(r1), float(c1)));
    EXPECT_EQ(b->candy.State, S::NONE);
  }
}

}  // namespace
