// The line scans through a cell: pure walks over BoardData, and the piece's own scans on a
// built board.
#include <gtest/gtest.h>

#include <vector>

#include "BoardTest.h"
#include "board/BoardData.h"
#include "board/CandyObj.h"
#include "board/LineScan.h"

namespace {

using Cell = LineScan::Cell;
using Direction = LineScan::Direction;

std::vector<Cell> Walk(const BoardData& b, int r, int c, Direction d, int type) {
  return LineScan::Run(b, r, c, d, type, r, c);
}

TEST(LineScan, AMiddlePieceSeesBothNeighboursOfItsRow) {
  BoardData b = BoardData::FromRows({". . . . .", ". A A A .", ". . . . ."});
  EXPECT_EQ(Walk(b, 1, 2, Direction::Left, 1), (std::vector<Cell>{{1, 1}}));
  EXPECT_EQ(Walk(b, 1, 2, Direction::Right, 1), (std::vector<Cell>{{1, 3}}));
  EXPECT_EQ(LineScan::Line(b, 1, 2, true, 1, 1, 2), (std::vector<Cell>{{1, 1}, {1, 3}}));
  EXPECT_TRUE(LineScan::Line(b, 1, 2, false, 1, 1, 2).empty());
}

TEST(LineScan, RunsAreNearestFirstAndLinesFarthestFirst) {
  BoardData b = BoardData::FromRows({"A", "A", "B", "A", "A", "A"});  // column, top row first
  // From row 2 (the lower "A" run is rows 0..2, the upper rows 4..5 behind the "B" at row 3).
  EXPECT_EQ(Walk(b, 2, 0, Direction::Bot, 1), (std::vector<Cell>{{1, 0}, {0, 0}}));
  EXPECT_TRUE(Walk(b, 2, 0, Direction::Top, 1).empty());
  // A column runs from the top down: the run above reversed, then the run below.
  BoardData c = BoardData::FromRows({"A", "A", "A", "A", "A"});
  EXPECT_EQ(LineScan::Line(c, 2, 0, false, 1, 2, 0),
            (std::vector<Cell>{{4, 0}, {3, 0}, {1, 0}, {0, 0}}));
  EXPECT_EQ(LineScan::Line(c, 2, 0, true, 1, 2, 0), std::vector<Cell>{});
}

TEST(LineScan, WhatEndsARun) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;  // one row; the scan starts at column 0 to the right
    size_t expected;
  } cases[] = {
      {"plain run", {"A A A A"}, 3},
      {"the board edge", {"A A"}, 1},
      {"an empty cell", {"A A . A"}, 1},
      {"another kind", {"A A B A"}, 1},
      {"a hole", {"A A # A"}, 1},
      {"a flea", {"A A A/T A"}, 1},
      {"a double flea", {"A A/T2 A"}, 0},
      {"a box cover", {"A A A/X1"}, 1},
      {"a two-layer box cover", {"A A/X2 A"}, 0},
      {"a lock does not stop it", {"A A/Z A"}, 2},
      {"rope walls do not stop it", {"A A/SZ2 A"}, 2},
  };
  for (const Case& c : cases) {
    BoardData b = BoardData::FromRows(c.rows);
    EXPECT_EQ(Walk(b, 0, 0, Direction::Right, 1).size(), c.expected) << c.name;
  }
  // A piece whose kind forms no lines ends the run even with the right type.
  BoardData b = BoardData::FromRows({"A A A A"});
  b.at(0, 2).formsLines = false;
  EXPECT_EQ(Walk(b, 0, 0, Direction::Right, 1).size(), 1u);
  // A piece on a position without a cell object ends it too.
  b = BoardData::FromRows({"A A A A"});
  b.at(0, 2).cell = false;
  EXPECT_EQ(Walk(b, 0, 0, Direction::Right, 1).size(), 1u);
}

TEST(LineScan, ACellUnderABlockingTopFormsNoLine) {
  for (const char* top : {"T", "T2", "X1", "X2"}) {
    BoardData b = BoardData::FromRows({"A A/" + std::string(top) + " A", ". A .", ". A ."});
    for (Direction d : {Direction::Left, Direction::Right, Direction::Top, Direction::Bot})
      EXPECT_TRUE(LineScan::Run(b, 2, 1, d, 1, 2, 1).empty()) << top;
    EXPECT_TRUE(LineScan::Line(b, 2, 1, true, 1, 2, 1).empty()) << top;
  }
}

TEST(LineScan, APieceNeverCountsItselfFromTheCellItSwapsInto) {
  // The "A" at row 0, column 1 looks at column 2 (where it would move): its own column ends the
  // walk to the left, so the "A" at column 0 beyond it is not reached.
  BoardData b = BoardData::FromRows({"A A B A A"});
  EXPECT_TRUE(LineScan::Run(b, 0, 2, Direction::Left, 1, 0, 1).empty());
  EXPECT_EQ(LineScan::Run(b, 0, 2, Direction::Right, 1, 0, 1).size(), 2u);
  // Only the walked axis is compared: a piece of another row with the same column still stops
  // a horizontal walk at that column.
  EXPECT_TRUE(LineScan::Run(b, 0, 2, Direction::Left, 1, 5, 1).empty());
  EXPECT_EQ(LineScan::Run(b, 0, 2, Direction::Left, 1, 5, 3).size(), 2u);
}

TEST(LineScan, OutsideTheBoardNothing) {
  BoardData b = BoardData::FromRows({"A A A"});
  EXPECT_TRUE(Walk(b, -1, 0, Direction::Right, 1).empty());
  EXPECT_TRUE(Walk(b, 0, 3, Direction::Left, 1).empty());
}

// The piece's scans on a built board: a top row "A A A B", a middle row "B A C DG" with a box
// cover on its "A" (a cake "DG" forms no lines), and a bottom row "A C A A".
class PieceScanTest : public BoardTest {};

TEST_F(PieceScanTest, ScansThroughTheBoardOnScreen) {
  WriteLevel(940, 4, 3,
             {{"obj",
               {"A#@#0#@# A#@#0#@# A#@#0#@# B#@#0#@#", "B#@#0#@# A#@#0#@# C#@#0#@# DG#@#0#@#",
                "A#@#0#@# C#@#0#@# A#@#0#@# A#@#0#@#"}},
              {"top", {"@#0#0# @#0#0# @#0#0# @#0#0#", "@#0#0# X1#0#0000# @#0#0# @#0#0#", ""}}});
  ASSERT_TRUE(Build(940));
  CandyObj* middle = Piece(2, 1);
  ASSERT_NE(middle, nullptr);
  std::vector<CandyObj*> row = middle->GetRow({2, 1}, 1, nullptr);
  EXPECT_EQ(row, (std::vector<CandyObj*>{Piece(2, 0), Piece(2, 2)}));
  // The box cover on row 1 ends the column: nothing below the top row's "A".
  EXPECT_TRUE(middle->GetCollumn({2, 1}, 1, nullptr).empty());
  // The covered piece itself forms no line.
  EXPECT_TRUE(Piece(1, 1)->GetRow({1, 1}, 1, nullptr).empty());
  // A bonus piece goes between the two runs; with both runs empty it is left out.
  std::vector<CandyObj*> withBonus = middle->GetRow({2, 1}, 1, Piece(0, 0));
  EXPECT_EQ(withBonus, (std::vector<CandyObj*>{Piece(2, 0), Piece(0, 0), Piece(2, 2)}));
  EXPECT_TRUE(Piece(2, 3)->GetRow({2, 3}, 2, Piece(0, 0)).empty());
  // The cake ("remove" "N") ends a run of its own type.
  Piece(1, 3)->candy.CandyType = 1;
  EXPECT_TRUE(Piece(0, 3)->GetTop({0, 3}, 1).empty());
  EXPECT_EQ(Piece(0, 2)->GetRight({0, 2}, 1), (std::vector<CandyObj*>{Piece(0, 3)}));
  // Piece states do not matter.
  Piece(2, 2)->candy.State = CandyState::REMOVING;
  EXPECT_EQ(middle->GetRight({2, 1}, 1), (std::vector<CandyObj*>{Piece(2, 2)}));
}

}  // namespace
