// The move searches over fixture boards: the plain search's map and scan order, walls, the
// dealt-board test, the special-making priority and the searches with specials.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "match/MoveSearch.h"

namespace {

using O = OrientationType;

// A board from rows of tokens, the top row first. A token is "." (no piece) or a letter A to F
// (a colour) followed by flags: h, v, l, t (a row, column, L or T special), L (locked), x
// (under a line-blocking top); "@" is a colour bomb and "N" a piece that cannot be matched.
MoveBoard Board(const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> cells;
  for (const std::string& line : rows) {
    std::istringstream in(line);
    std::vector<std::string> row;
    for (std::string t; in >> t;) row.push_back(t);
    cells.push_back(row);
  }
  const int h = int(cells.size()), w = h ? int(cells[0].size()) : 0;
  MoveBoard b(h, w);
  for (int i = 0; i < h; ++i)
    for (int c = 0; c < w; ++c) {
      const std::string& t = cells[size_t(i)][size_t(c)];
      MoveCell& cell = b.Edit(h - 1 - i, c);
      if (t == ".") continue;
      cell.piece = cell.movable = cell.ordinary = true;
      if (t == "@") {
        cell.type = 100, cell.skill = int(SkillType::C_SKILL);
        continue;
      }
      if (t == "N") {
        cell.ordinary = false;
        continue;
      }
      cell.type = t[0] - 'A' + 1;
      for (char f : t.substr(1)) {
        if (f == 'h') cell.skill = int(SkillType::H_SKILL);
        if (f == 'v') cell.skill = int(SkillType::V_SKILL);
        if (f == 'l') cell.skill = int(SkillType::L_SKILL);
        if (f == 't') cell.skill = int(SkillType::T_SKILL);
        if (f == 'L') cell.locked = true, cell.movable = false;
        if (f == 'x') cell.type = MoveCell::kBlocked;
      }
    }
  return b;
}

Position P(int r, int c) {
  return Position(float(r), float(c));
}

TEST(MoveSearch, ThePlainSearchAnswersTheFirstMoveInScanOrder) {
  MoveBoard b = Board({"C D C", "D C A", "A A B"});
  EXPECT_EQ(MoveSearch::FindMove(b, false, false, false),
            (MoveMap{{P(0, 0), O::NONE}, {P(0, 1), O::NONE}, {P(1, 2), O::Down}}));
  // A rope wall between the mover and its target passes that candidate over; the scan goes on
  // to the gap pattern of the top row.
  for (bool onMover : {true, false}) {
    MoveBoard walled = Board({"C D C", "D C A", "A A B"});
    if (onMover)
      walled.Edit(1, 2).walls = MoveCell::kWallDown;
    else
      walled.Edit(0, 2).walls = MoveCell::kWallUp;
    EXPECT_EQ(MoveSearch::FindMove(walled, false, false, false),
              (MoveMap{{P(2, 0), O::NONE}, {P(2, 2), O::NONE}, {P(1, 1), O::Up}}));
  }
}

TEST(MoveSearch, LocksTargetsAndUnmatchablePiecesStopAMove) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool move;
  } cases[] = {
      {"plain", {". . A", "A A B"}, true},
      {"mover locked", {". . AL", "A A B"}, false},
      {"target locked", {". . A", "A A BL"}, false},
      {"pair piece locked", {". . A", "AL A B"}, true},
      {"empty target", {". . A", "A A ."}, false},
      {"pair under a blocking top", {". . A", "Ax A B"}, false},
      {"every line under blocking tops", {". . Ax", "Ax Ax B"}, false},
      {"cells that cannot be matched never line up", {". . N", "N N B"}, false},
      {"no pieces at all", {". . .", ". . ."}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bool(MoveSearch::FindMove(Board(c.rows), false, false, false)), c.move) << c.name;
}

TEST(MoveSearch, TheFiltersKeepLockedPairsGoalColoursAndHintPieces) {
  MoveBoard b = Board({". . A", "A A B"});
  EXPECT_FALSE(MoveSearch::FindMove(b, true, false, false));  // no locked cell
  b.Edit(0, 0).locked = true;
  EXPECT_TRUE(MoveSearch::FindMove(b, true, false, false));
  EXPECT_FALSE(MoveSearch::FindMove(b, false, true, false));  // A is no goal colour
  b.Edit(1, 2).target = true;
  EXPECT_TRUE(MoveSearch::FindMove(b, false, true, false));
  EXPECT_FALSE(MoveSearch::FindMove(b, false, false, true));  // no "hintRemove" piece near
  b.Edit(1, 1).hintPiece = true;                              // above the pair's second piece
  EXPECT_TRUE(MoveSearch::FindMove(b, false, false, true));
}

TEST(MoveSearch, TheDealtBoardTestFindsRowsColumnsAndOneCorner) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool line;
  } cases[] = {
      {"row", {"B C B", "A A A"}, true},
      {"column", {"A B", "A C", "A B"}, true},
      {"corner: cell, above, right", {"A B", "A A"}, true},
      {"2 x 2", {"A A", "A A"}, true},
      {"corner: cell, above, above-right", {"A A", "A B"}, false},
      {"blocked pieces", {"Ax Ax Ax"}, false},
      {"unmatchable pieces", {"N N N"}, false},
      {"none", {"A B C", "C A B", "B C A"}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MoveSearch::HasReadyLine(Board(c.rows)), c.line) << c.name;
}

TEST(MoveSearch, SpecialMakingMovesKeepTheirPriority) {
  // A sideways move into the middle of four of its colour: the line of five comes first.
  MoveBoard five = Board({". A", ". A", "A B", ". A", ". A"});
  EXPECT_EQ(MoveSearch::FindSpecialMaking(five), (MoveMap{{P(2, 0), O::Right},
                                                          {P(0, 1), O::NONE},
                                                          {P(1, 1), O::NONE},
                                                          {P(3, 1), O::NONE},
                                                          {P(4, 1), O::NONE}}));
  // A T on the right, an L on the left: the T wins wherever the L stands.
  MoveBoard tAndL = Board({
      "A B C D E A F",
      "A C D E F A B",
      "B A A F A C A",
      "A D E B C A D",
  });
  const auto t = MoveSearch::FindSpecialMaking(tAndL);
  ASSERT_TRUE(t);
  EXPECT_EQ(t, (MoveMap{{P(1, 4), O::NONE},
                        {P(1, 6), O::NONE},
                        {P(2, 5), O::NONE},
                        {P(3, 5), O::NONE},
                        {P(0, 5), O::Up}}));
  const auto l = MoveSearch::FindL(tAndL);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->back(), std::make_pair(P(0, 0), O::Up));
  // Four in a row on the left, four in a column (the mover moves sideways) on the right: the
  // column comes first.
  MoveBoard fours = Board({
      "B C D E F B A",
      "C D E F B A C",
      "A B A A C D A",
      "D A B C E F A",
  });
  const auto col = MoveSearch::FindSpecialMaking(fours);
  ASSERT_TRUE(col);
  EXPECT_EQ(col->back(), std::make_pair(P(2, 5), O::Right));
  const auto row = MoveSearch::FindRowFour(fours);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->back(), std::make_pair(P(0, 1), O::Up));
  // A four completed by moving along its line is not one of these shapes.
  EXPECT_FALSE(MoveSearch::FindSpecialMaking(Board({"A B A A A"})));
  // A locked mover or a wall never gives the shape.
  MoveBoard locked = Board({". A", ". A", "AL B", ". A", ". A"});
  EXPECT_FALSE(MoveSearch::FindLineOfFive(locked));
  five.Edit(2, 0).walls = MoveCell::kWallRight;
  EXPECT_FALSE(MoveSearch::FindLineOfFive(five));
}

TEST(MoveSearch, SpecialPairsBombsAndReleasesRankByWeight) {
  // Two neighbouring specials: the later one in scan order moves onto the first.
  MoveBoard pair = Board({"A B C", "Bh Cv A"});
  EXPECT_EQ(MoveSearch::FindSpecialPair(pair), (MoveMap{{P(0, 0), O::NONE}, {P(0, 1), O::Left}}));
  // Two colour bombs (34) before a colour bomb beside a line special (19), wherever they are.
  MoveBoard bombs = Board({"A B C D @", "@ Bh C D @"});
  EXPECT_EQ(MoveSearch::FindSpecialPair(bombs), (MoveMap{{P(0, 4), O::NONE}, {P(1, 4), O::Down}}));
  // A colour bomb swaps with its first ordinary neighbour: right, below, left, above.
  MoveBoard bomb = Board({"A B C", "D @ E", "F A B"});
  EXPECT_EQ(MoveSearch::FindColourBombSwap(bomb),
            (MoveMap{{P(1, 1), O::Right}, {P(1, 2), O::NONE}}));
  bomb.Edit(1, 2).ordinary = false;
  EXPECT_EQ(MoveSearch::FindColourBombSwap(bomb),
            (MoveMap{{P(1, 1), O::Down}, {P(0, 1), O::NONE}}));
  // H (2) in the pair and T (10) as the mover weigh 12: before a move with one L (9).
  MoveBoard release = Board({". Bl . . At . .", "D C B B E Ah A"});
  const auto best = MoveSearch::FindSpecialRelease(release);
  ASSERT_TRUE(best);
  EXPECT_EQ(MoveSearch::Weight(release, *best), 12);
  EXPECT_EQ(best->back(), std::make_pair(P(1, 4), O::Down));
  EXPECT_FALSE(MoveSearch::FindSpecialRelease(Board({". . A", "A A B"})));
}

// Random boards of every kind of cell: the plane search answers exactly the map of the cell by
// cell scan, with every filter, and so does the ready-line test; boards too tall, too wide or
// with too many kinds for the planes are answered by the scan itself.
TEST(MoveSearch, ThePlaneSearchAnswersWhatTheScanAnswers) {
  std::mt19937 rng(20261229);
  int moves = 0, none = 0, lines = 0, unplanned = 0;
  for (int round = 0; round < 6000; ++round) {
    const int h = 1 + int(rng() % 10), w = 1 + int(rng() % 10);
    const int kinds = round % 50 == 0 ? 40 : 2 + int(rng() % 5);
    MoveBoard b(h, w);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        MoveCell& cell = b.Edit(r, c);
        const unsigned roll = rng() % 40;
        if (roll == 0) continue;  // no piece
        cell.piece = roll != 1;   // a cell with a type but no piece object
        cell.movable = roll > 3;
        cell.locked = roll == 2 || roll == 3;
        cell.type = roll == 4   ? MoveCell::kNoMatch
                    : roll == 5 ? MoveCell::kBlocked
                                : 1 + int(rng() % unsigned(kinds));
        cell.target = rng() % 3 == 0;
        cell.hintPiece = rng() % 7 == 0;
        if (rng() % 6 == 0) cell.walls = uint8_t(1u << (rng() % 4));
      }
    if (!b.Planes().ok) ++unplanned;
    for (int flags = 0; flags < 8; ++flags) {
      const bool isLock = flags & 1, isTask = flags & 2, bBarrier = flags & 4;
      const auto fast = MoveSearch::FindMove(b, isLock, isTask, bBarrier);
      ASSERT_EQ(fast, MoveSearch::FindMoveByScan(b, isLock, isTask, bBarrier))
          << "round " << round << " flags " << flags;
      if (flags == 0) ++(fast ? moves : none);
    }
    const bool line = MoveSearch::HasReadyLine(b);
    ASSERT_EQ(line, MoveSearch::HasReadyLineByScan(b)) << "round " << round;
    lines += line;
    // An edit after a search is seen by the next one.
    const int r = int(rng() % unsigned(h)), c = int(rng() % unsigned(w));
    b.Edit(r, c).type = b.At(r, c).type == 1 ? 2 : 1;
    b.Edit(r, c).piece = b.Edit(r, c).movable = true;
    ASSERT_EQ(MoveSearch::FindMove(b, false, false, false),
              MoveSearch::FindMoveByScan(b, false, false, false))
        << "round " << round << " after an edit";
    ASSERT_EQ(MoveSearch::HasReadyLine(b), MoveSearch::HasReadyLineByScan(b));
  }
  EXPECT_GT(moves, 1000);
  EXPECT_GT(none, 1000);
  EXPECT_GT(lines, 1000);
  EXPECT_GT(unplanned, 60);
}

}  // namespace

// Every legal swap: a line made by either piece, two specials, a colour bomb with an ordinary
// piece; a locked piece, a wall or a blocked piece take part in none.
TEST(MoveSearch, LegalSwapsListEverySwapTheBoardTakesInScanOrder) {
  auto list = [](const MoveBoard& b) {
    std::vector<std::vector<int>> out;
    for (const MoveSearch::Swap& s : MoveSearch::LegalSwaps(b))
      out.push_back({s.r1, s.c1, s.r2, s.c2});
    return out;
  };
  using L = std::vector<std::vector<int>>;
  // The C of the top row drops into the row of two C; the bottom B moves up to make C C C too.
  EXPECT_EQ(list(Board({"A C B", "C B C", "D A D"})), (L{{1, 1, 2, 1}}));
  // Locked, the mover cannot take part; the board then has no swap.
  EXPECT_EQ(list(Board({"A C B", "C BL C", "D A D"})), (L{}));
  EXPECT_EQ(list(Board({"A CL B", "C B C", "D A D"})), (L{}));
  // Two specials swap anywhere; a colour bomb swaps with any ordinary neighbour but not with N.
  EXPECT_EQ(list(Board({"Ah Bv", "C D"})), (L{{1, 0, 1, 1}}));
  EXPECT_EQ(list(Board({"@ N", "C D"})), (L{{0, 0, 1, 0}}));
  // A wall on either side of the pair keeps the swap out.
  MoveBoard walled = Board({"A C B", "C B C", "D A D"});
  walled.Edit(1, 1).walls = MoveCell::kWallUp;
  EXPECT_EQ(list(walled), (L{}));
  // The list matches what every candidate swap does to the board (brute force).
  MoveBoard b = Board({"A B A C", "B A C A", "C C B B", "A B A C"});
  L expected;
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r)
      for (auto [dr, dc] : {std::pair{1, 0}, std::pair{0, 1}}) {
        if (!b.Inside(r + dr, c + dc)) continue;
        MoveBoard s = b;
        std::swap(s.Edit(r, c).type, s.Edit(r + dr, c + dc).type);
        if (MoveSearch::InLine(s, r, c) || MoveSearch::InLine(s, r + dr, c + dc))
          expected.push_back({r, c, r + dr, c + dc});
      }
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(list(b), expected);
}
