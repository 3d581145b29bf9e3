// The group search from one start piece: which members are marked, which special the group
// leaves and in which cell, which member carries the 60 pop-up; then the same rules through a
// swap and through the cascade pass, where the start piece decides the special's cell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MatchBoard.h"
#include "board/CandyObj.h"
#include "board/GribSpawner.h"
#include "obstacles/BarrierObj.h"

namespace {

using S = CandyState;
using K = SkillType;

class GroupShapesTest : public MatchBoardTest {
 protected:
  // The marks of the board as rows (top row first) of: "S" the special's member (CHANGE),
  // "P" removed with the 60 pop-up, "R" removed, "-" untouched (at rest), "?" anything else.
  static std::vector<std::string> Marks(int height, int width) {
    std::vector<std::string> out;
    for (int row = height - 1; row >= 0; --row) {
      std::string line;
      for (int col = 0; col < width; ++col) {
        CandyObj* p = Piece(row, col);
        char m = '?';
        if (!p)
          m = ' ';
        else if (p->candy.State == S::CHANGE)
          m = 'S';
        else if (p->candy.State == S::REMOVE)
          m = p->candy.isPostMergeCandy ? 'P' : 'R';
        else if (p->candy.State == S::NONE)
          m = '-';
        line += (col ? " " : "") + std::string(1, m);
      }
      out.push_back(line);
    }
    return out;
  }
  static int Width(const std::vector<std::string>& rows) {
    std::istringstream in(rows[0]);
    int n = 0;
    for (std::string t; in >> t;) ++n;
    return n;
  }
};

TEST_F(GroupShapesTest, WhichShapeLeavesWhichSpecialWhere) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int startRow, startCol;
    std::vector<std::string> marks;
    SkillType special;
  } cases[] = {
      {"line of three", {"A A A"}, 0, 0, {"R P R"}, K::NONE},
      {"horizontal line of four", {"A A A A"}, 0, 1, {"R S R R"}, K::V_SKILL},
      {"vertical line of four", {"A", "A", "A", "A"}, 1, 0, {"R", "R", "S", "R"}, K::H_SKILL},
      {"line of five", {"A A A A A"}, 0, 2, {"R R S R R"}, K::C_SKILL},
      {"L from the end of an arm",
       {"A . .", "A . .", "A A A"},
       2,
       0,
       {"R - -", "P - -", "S P R"},
       K::L_SKILL},
      {"T from its stem",
       {"A A A", ". A .", ". A ."},
       0,
       1,
       {"R S R", "- P -", "- R -"},
       K::T_SKILL},
      {"plus from an arm",
       {". A .", "A A A", ". A ."},
       0,
       1,
       {"- R -", "R S R", "- R -"},
       K::T_SKILL},
      {"line of four with a piece beside its second",
       {". A . .", "A A A A"},
       0,
       0,
       {"- - - -", "S R R R"},
       K::V_SKILL},
      {"two lines of three side by side", {"A A A", "A A A"}, 0, 0, {"R P R", "R P R"}, K::NONE},
      {"3 x 3 block", {"A A A", "A A A", "A A A"}, 0, 0, {"R R R", "S P P", "R R R"}, K::T_SKILL},
      {"2 x 2 square", {"A A .", "A A ."}, 0, 0, {"- - -", "- - -"}, K::NONE},
      {"three bent into an L", {"A .", "A A"}, 0, 0, {"- -", "- -"}, K::NONE},
      {"line of three of specialtype 100", {"S S S"}, 0, 0, {"- - -"}, K::NONE},
      {"specialtype 100 in a line of four", {"S A A A"}, 0, 0, {"R R R R"}, K::NONE},
      {"a flea inside the line", {"A A/T A"}, 0, 0, {"- - -"}, K::NONE},
      {"start piece under a box cover", {"A/X1 A A A"}, 0, 0, {"- - - -"}, K::NONE},
  };
  int level = 910;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Make(c.rows, level++));
    CandyObj* start = Piece(c.startRow, c.startCol);
    ASSERT_NE(start, nullptr);
    rc_->CheckCreateSkillAndRemove(start);
    EXPECT_EQ(Marks(int(c.rows.size()), Width(c.rows)), c.marks);
    for (int row = 0; row < int(c.rows.size()); ++row)
      for (int col = 0; col < Width(c.rows); ++col) {
        CandyObj* p = Piece(row, col);
        if (!p) continue;
        if (p->candy.State == S::CHANGE) {
          EXPECT_EQ(p->candy.skillType, c.special);
          EXPECT_TRUE(p->candy.isProtect);
        }
        if (p->candy.isPostMergeCandy) {
          EXPECT_EQ(p->candy.imergeScore, 60);
        }
        if (p->candy.State == S::REMOVE) {
          EXPECT_EQ(p->candy.RemoveIndex, 0);
        }
      }
  }
}

TEST_F(GroupShapesTest, ShapeValuesOfSingleMembers) {
  ASSERT_TRUE(Make({"A B B B B", "A . B . .", "A . . . .", "A A A A A"}));
  EXPECT_EQ(rc_->checkSearchSkill(Piece(0, 0)), K::C_SKILL);  // a row of five from the corner
  EXPECT_EQ(rc_->checkSearchSkill(Piece(0, 2)), K::C_SKILL);
  EXPECT_EQ(rc_->checkSearchSkill(Piece(1, 0)), K::H_SKILL);  // inside the column of four
  EXPECT_EQ(rc_->checkSearchSkill(Piece(3, 1)), K::V_SKILL);  // end of the row of four
  EXPECT_EQ(rc_->checkSearchSkill(Piece(3, 2)), K::V_SKILL);  // a row of four, one piece below
  EXPECT_EQ(rc_->checkSearchSkill(Piece(2, 2)), K::NONE);
  // A falling piece, or one waiting for a colour bomb, in a run voids the value.
  Piece(0, 4)->candy.State = S::MOVE;
  EXPECT_EQ(rc_->checkSearchSkill(Piece(0, 2)), K::NONE);
  EXPECT_EQ(rc_->checkSearchSkill(Piece(1, 0)), K::H_SKILL);
  Piece(0, 4)->candy.State = S::NONE;
  Piece(0, 4)->candy.isChangeC = true;
  EXPECT_EQ(rc_->checkSearchSkill(Piece(0, 2)), K::NONE);
  EXPECT_TRUE(rc_->RuleCheckerFour(Piece(0, 0)).empty());
}

TEST_F(GroupShapesTest, NeighbourQueriesKeepTheirOrder) {
  ASSERT_TRUE(Make({". A .", "A A A", ". A ."}));
  CandyObj* centre = Piece(1, 1);
  const std::vector<CandyObj*> around = RemoveControlle::GetCandyGround(centre);
  EXPECT_EQ(around, (std::vector<CandyObj*>{Piece(0, 1), Piece(2, 1), Piece(1, 0), Piece(1, 2)}));
  EXPECT_TRUE(RemoveControlle::CheckScoreCandyGround(centre, true));
  EXPECT_TRUE(RemoveControlle::CheckScoreCandyGround(centre, false));
  EXPECT_FALSE(RemoveControlle::CheckScoreCandyGround(Piece(1, 0), false));
  EXPECT_TRUE(RemoveControlle::FindObjByList(around, Piece(2, 1)));
  EXPECT_FALSE(RemoveControlle::FindObjByList(around, centre));
}

TEST_F(GroupShapesTest, AHorizontalFourMadeByDraggingItsSecondPieceLeavesTheSpecialThere) {
  ASSERT_TRUE(Make({". . . . .", ". A . . .", "A B A A ."}));
  CandyObj* dragged = Piece(1, 1);
  Swap(1, 1, 0, 1);
  EXPECT_EQ(Piece(0, 1), dragged);
  EXPECT_EQ(dragged->candy.skillType, K::V_SKILL);
  EXPECT_EQ(dragged->candy.State, S::NONE);
  for (int col : {0, 2, 3}) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
}

TEST_F(GroupShapesTest, AVerticalFourInACascadeLeavesTheSpecialInItsBottomCell) {
  ASSERT_TRUE(Make({". . B .", ". . B .", ". . B .", ". . B .", ". . . ."}));
  rc_->Check();
  EXPECT_EQ(Piece(1, 2)->candy.skillType, K::H_SKILL);
  EXPECT_EQ(StateAt(1, 2), S::NONE);
  for (int row : {2, 3, 4}) EXPECT_EQ(StateAt(row, 2), S::REMOVING) << row;
}

TEST_F(GroupShapesTest, ALineOfFiveLeavesAColourBombInItsLeftmostCell) {
  ASSERT_TRUE(Make({". . . . . .", ". C C C C C"}));
  rc_->Check();
  CandyObj* bomb = Piece(0, 1);
  EXPECT_EQ(bomb->candy.skillType, K::C_SKILL);
  EXPECT_EQ(bomb->candy.Key, "G");
  EXPECT_EQ(bomb->candy.CandyType, 100);
  for (int col = 2; col < 6; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
}

TEST_F(GroupShapesTest, ALineRunningIntoAFallingPieceWaitsUntilItRests) {
  ASSERT_TRUE(Make({". . . . .", "A A A A ."}));
  CandyObj* falling = Piece(0, 3);
  falling->candy.State = S::MOVE;
  for (int tick = 0; tick < 2; ++tick) {
    rc_->_CheckRemove();
    for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::NONE) << col;
  }
  falling->candy.State = S::NONE;
  rc_->_CheckRemove();
  EXPECT_EQ(Piece(0, 0)->candy.skillType, K::V_SKILL);  // resolved as a line of four
  for (int col = 1; col < 4; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
}

TEST_F(GroupShapesTest, ALineBesideAFallingPieceOfItsColourGoesAtOnce) {
  ASSERT_TRUE(Make({". . . .", "A . . .", "A A A ."}));
  Piece(1, 0)->candy.State = S::MOVE;
  rc_->_CheckRemove();
  for (int col = 0; col < 3; ++col) EXPECT_EQ(StateAt(0, col), S::REMOVING) << col;
  EXPECT_EQ(StateAt(1, 0), S::MOVE);
}

TEST_F(GroupShapesTest, AMatchOnAFloorTileLaysTilesUnderItsPieces) {
  // The start piece (0, 0) stands on a tile: every member it removes gets the flag. The line
  // of (2, *) does not touch a tile.
  ASSERT_TRUE(Make({"B B B .", ". . . .", "A:PDB A A A"}));
  rc_->CheckCreateSkillAndRemove(Piece(0, 0));
  rc_->CheckCreateSkillAndRemove(Piece(2, 0));
  for (int col = 0; col < 4; ++col) EXPECT_TRUE(Piece(0, col)->candy.islaying) << col;
  for (int col = 0; col < 3; ++col) EXPECT_FALSE(Piece(2, col)->candy.islaying) << col;

  // A tile under a run piece counts for the members whose runs hold it; a member's own tile
  // counts only for the start piece.
  ASSERT_TRUE(Make({". . . .", "A A A:PDB ."}, 903));
  rc_->CheckCreateSkillAndRemove(Piece(0, 0));
  EXPECT_TRUE(Piece(0, 0)->candy.islaying);
  EXPECT_TRUE(Piece(0, 1)->candy.islaying);
  EXPECT_FALSE(Piece(0, 2)->candy.islaying);

  // Firing: the special's cell (0, 0) keeps its tile, the removed cells get one each.
  ASSERT_TRUE(Make({". . . .", "A:PDB A A A"}, 904));
  rc_->Check();
  GribSpawner& grib = *GribSpawner::spawn;
  for (int col = 0; col < 4; ++col) {
    ASSERT_NE(grib.BarrierAt(0, col), nullptr) << col;
    EXPECT_EQ(grib.BarrierAt(0, col)->barrier.Key, "PDB") << col;
  }
  EXPECT_EQ(grib.BarrierAt(1, 0), nullptr);
}

TEST_F(GroupShapesTest, AnExistingSpecialInTheLineIsRemovedAndTheNewOneMadeInItsCell) {
  ASSERT_TRUE(Make({". . . .", "A A A A"}));
  Piece(0, 2)->candy.skillType = K::H_SKILL;
  rc_->CheckCreateSkillAndRemove(Piece(0, 2));
  // The special's member is the old special: its old kind is replaced by the new one.
  EXPECT_EQ(Piece(0, 2)->candy.State, S::CHANGE);
  EXPECT_EQ(Piece(0, 2)->candy.skillType, K::V_SKILL);
  // A removed member that holds a special carries no pop-up: its removal fires it.
  ASSERT_TRUE(Make({". . .", "A A A"}, 905));
  Piece(0, 1)->candy.skillType = K::V_SKILL;
  rc_->CheckCreateSkillAndRemove(Piece(0, 0));
  EXPECT_EQ(Piece(0, 1)->candy.State, S::REMOVE);
  EXPECT_FALSE(Piece(0, 1)->candy.isPostMergeCandy);
}

}  // namespace
