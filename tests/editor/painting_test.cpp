// Painting the editor's grid: what each brush places and removes, the erasers, rope sides,
// clearing a layer, footprints and picture offsets of multi-cell pieces.
#include <set>

#include "EditorTest.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"

namespace {

using T = EditorObjType;

class PaintingTest : public EditorTest {};

// Which layers of a cell hold something.
struct Layers {
  bool cell, candy, skill, drop, top, barrier, belt, belt2, ice;
  bool operator==(const Layers&) const = default;
};
Layers At(const EditorLevel& lv, int r, int c) {
  const size_t R = size_t(r), C = size_t(c);
  return {lv.cell[R][C].has_value(), lv.candy[R][C].has_value(), bool(lv.skill[R][C]),
          lv.drop[R][C].has_value(), lv.top[R][C].has_value(),   lv.barrier[R][C].has_value(),
          lv.belt[R][C].has_value(), lv.belt2[R][C].has_value(), lv.ice[R][C].has_value()};
}

// A cell with every layer filled (a candy: no drop and no special at the same time).
void FillCell(EditorLevel& lv, int r, int c) {
  EditorTest::PaintAt(lv, T::OBJ, "A", r, c);
  EditorTest::PaintAt(lv, T::TOP, "Z", r, c);
  EditorTest::PaintAt(lv, T::BARRIER, "BK1", r, c);
  EditorTest::PaintAt(lv, T::TRANSFER, "JD", r, c);
  EditorTest::PaintAt(lv, T::TRANSFER2, "Q", r, c);
  EditorTest::PaintAt(lv, T::ICE, "A_1_1", r, c);
}

TEST_F(PaintingTest, ANewGridHoldsCellKindXEverywhereAndNothingElse) {
  EditorLevel lv;
  ASSERT_TRUE(lv.CreateMap(3, 4));
  EXPECT_EQ(lv.mRow, 3);
  EXPECT_EQ(lv.mCol, 4);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(lv.cell[size_t(r)][size_t(c)]->key, "X");
      EXPECT_EQ(At(lv, r, c),
                (Layers{true, false, false, false, false, false, false, false, false}));
    }
  // A second grid of another size leaves nothing of the first behind; a negative size changes
  // nothing.
  PaintAt(lv, T::OBJ, "A", 2, 3);
  ASSERT_TRUE(lv.CreateMap(2, 2));
  EXPECT_FALSE(lv.candy[1][1].has_value());
  EXPECT_FALSE(lv.CreateMap(-1, 3));
  EXPECT_EQ(lv.mRow, 2);
  EXPECT_FALSE(lv.Paint({T::OBJ, "A", 0, 0}, 2, 0, data()));  // outside the grid
  EXPECT_FALSE(lv.Paint({T::NONE, "", 0, 0}, 0, 0, data()));  // no brush
}

TEST_F(PaintingTest, EachBrushAndEraserChangesOnlyItsOwnLayers) {
  struct Case {
    const char* what;
    T type;
    const char* key;
    Layers after;  // starting from a cell with every layer filled (candy "A")
  };
  const Case cases[] = {
      {"cell kind", T::SUB, "W", {true, true, false, false, true, true, true, true, true}},
      {"candy eraser",
       T::OBJ,
       "OBJ_DELECT",
       {true, false, false, false, true, true, true, true, true}},
      {"top eraser", T::TOP, "topQC", {true, true, false, false, false, true, true, true, true}},
      {"transfer eraser",
       T::TRANSFER,
       "TRANSFER_DELECT",
       {true, true, false, false, true, true, false, true, true}},
      {"mark eraser",
       T::TRANSFER2,
       "QC",
       {true, true, false, false, true, true, true, false, true}},
      {"barrier eraser",
       T::BARRIER,
       "BARRIER_DELECT",
       {true, true, false, false, true, false, true, true, true}},
      {"ice eraser", T::ICE, "X", {true, true, false, false, true, true, true, true, false}},
      {"special eraser",
       T::SKILL,
       "SKILL_DELECT",
       {true, false, false, false, true, true, true, true, true}},
      {"forced drop", T::OBJDROP, "DG", {true, false, false, true, true, true, true, true, true}},
      {"special piece", T::SKILL, "B_1", {true, true, true, false, true, true, true, true, true}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    EditorLevel lv;
    lv.CreateMap(1, 1);
    FillCell(lv, 0, 0);
    ASSERT_EQ(At(lv, 0, 0), (Layers{true, true, false, false, true, true, true, true, true}));
    ASSERT_TRUE(data().dDataSkill.Contains(std::string(k.key)) || k.type != T::SKILL) << k.key;
    PaintAt(lv, k.type, k.key, 0, 0);
    EXPECT_EQ(At(lv, 0, 0), k.after);
  }
}

TEST_F(PaintingTest, ACandyAndAForcedDropReplaceEachOtherAndASpecialKeepsTheDrop) {
  EditorLevel lv;
  lv.CreateMap(1, 3);
  PaintAt(lv, T::OBJDROP, "DG", 0, 0);
  PaintAt(lv, T::OBJ, "A", 0, 0);
  EXPECT_EQ(lv.candy[0][0]->key, "A");
  EXPECT_FALSE(lv.drop[0][0].has_value());

  PaintAt(lv, T::SKILL, "C_2", 0, 1);
  PaintAt(lv, T::OBJDROP, "DG", 0, 1);
  EXPECT_FALSE(lv.candy[0][1].has_value());
  EXPECT_FALSE(lv.skill[0][1]);
  EXPECT_EQ(lv.drop[0][1]->key, "DG");

  PaintAt(lv, T::SKILL, "C_2", 0, 1);
  EXPECT_EQ(lv.candy[0][1]->key, "C_2");
  EXPECT_TRUE(lv.skill[0][1]);
  EXPECT_EQ(lv.drop[0][1]->key, "DG");
  // A plain candy over a special clears the flag.
  PaintAt(lv, T::OBJ, "B", 0, 1);
  EXPECT_FALSE(lv.skill[0][1]);
}

TEST_F(PaintingTest, RopesOnOneCellCombineTheirSidesUnderTheNewestRope) {
  EditorLevel lv;
  lv.CreateMap(1, 1);
  PaintAt(lv, T::TOP, "SZ1", 0, 0, 26, 1);
  PaintAt(lv, T::TOP, "SZ2", 0, 0, 32, 3);
  ASSERT_TRUE(lv.top[0][0].has_value());
  EXPECT_EQ(lv.top[0][0]->key, "SZ2");
  EXPECT_EQ(lv.top[0][0]->index, 32);
  EXPECT_EQ(lv.top[0][0]->sides, (std::array<bool, 4>{true, false, true, false}));
  // The same brush again (a held button) gives the same result.
  PaintAt(lv, T::TOP, "SZ2", 0, 0, 32, 3);
  EXPECT_EQ(lv.top[0][0]->sides, (std::array<bool, 4>{true, false, true, false}));
  // A door over a rope has no sides; a rope over a door starts with its own side alone.
  PaintAt(lv, T::TOP, "O", 0, 0, 4, 0);
  EXPECT_EQ(lv.top[0][0]->sides, (std::array<bool, 4>{}));
  PaintAt(lv, T::TOP, "SZB", 0, 0, 45, 4);
  EXPECT_EQ(lv.top[0][0]->sides, (std::array<bool, 4>{false, false, false, true}));
  PaintAt(lv, T::TOP, "topQC", 0, 0);
  EXPECT_FALSE(lv.top[0][0].has_value());
}

TEST_F(PaintingTest, ClearingALayerEmptiesItEverywhere) {
  EditorLevel lv;
  lv.CreateMap(2, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c) FillCell(lv, r, c);
  PaintAt(lv, T::SKILL, "A_1", 1, 1);
  lv.Clear(T::SKILL);  // special pieces go with their flags; plain candies stay
  EXPECT_FALSE(lv.candy[1][1].has_value());
  EXPECT_FALSE(lv.skill[1][1]);
  EXPECT_TRUE(lv.candy[0][0].has_value());
  lv.Clear(T::TRANSFER);
  lv.Clear(T::OBJ);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(At(lv, r, c), (Layers{true, false, false, false, true, true, false, false, true}));
  lv.Clear(T::SUB);
  EXPECT_FALSE(lv.cell[0][1].has_value());
}

TEST_F(PaintingTest, PiecesTakeShapeAndDirectionFromTheirTables) {
  EditorLevel lv;
  lv.CreateMap(4, 4);
  PaintAt(lv, T::ICE, "A_4_2", 3, 0);  // shape 8, wide
  EXPECT_EQ(lv.ice[3][0]->shape, 8);
  EXPECT_EQ(lv.ice[3][0]->direction, 2);
  PaintAt(lv, T::OBJ, "FM", 3, 1);
  EXPECT_EQ(lv.candy[3][1]->shape, ConfigTable::ToInt(data().dDataGameObj["FM"]["shape"]));
  EXPECT_EQ(lv.candy[3][1]->direction, 1);
  PaintAt(lv, T::SKILL, "B_3", 0, 0);
  EXPECT_EQ(lv.candy[0][0]->shape, 1);
}

TEST_F(PaintingTest, FootprintsCoveredCellsAndPictureOffsets) {
  struct Case {
    int shape, direction, columns, rows;
    float x, y;  // in cells
  };
  const Case cases[] = {
      {1, 1, 1, 1, 0, 0},        {2, 1, 1, 2, 0, -0.5f},    {2, 2, 2, 1, 0.5f, 0},
      {4, 1, 2, 2, 0.5f, -0.5f}, {4, 2, 2, 2, 0.5f, -0.5f}, {6, 1, 2, 3, 0.5f, -1},
      {6, 2, 3, 2, 1, -0.5f},    {8, 1, 2, 4, 0.5f, -1.5f}, {8, 2, 4, 2, 1.5f, -0.5f},
      {12, 1, 3, 4, 1, -1.5f},   {12, 2, 4, 3, 1.5f, -1},   {5, 1, 1, 1, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("shape " + std::to_string(k.shape) + " direction " + std::to_string(k.direction));
    const EditorFootprint f = FootprintOf(k.shape, k.direction);
    EXPECT_EQ(f.columns, k.columns);
    EXPECT_EQ(f.rows, k.rows);
    const auto offset = GetImgPostion(k.shape, k.direction, 1.0f);
    EXPECT_FLOAT_EQ(offset[0], k.x);
    EXPECT_FLOAT_EQ(offset[1], k.y);
    // The covered cells are exactly the footprint below and right of the anchor, once each.
    const auto cells = GetPosList(10, 10, k.shape, k.direction);
    EXPECT_EQ(int(cells.size()), k.columns * k.rows - 1);
    std::set<std::pair<int, int>> seen;
    for (const auto& cell : cells) {
      EXPECT_LE(cell[0], 10);
      EXPECT_GT(cell[0], 10 - k.rows);
      EXPECT_GE(cell[1], 10);
      EXPECT_LT(cell[1], 10 + k.columns);
      EXPECT_TRUE(seen.insert({cell[0], cell[1]}).second);
      EXPECT_FALSE(cell[0] == 10 && cell[1] == 10);
    }
  }
  // The writer's order for a wide shape 6.
  const auto six = GetPosList(3, 0, 6, 2);
  const std::vector<std::array<int, 2>> expected = {{3, 1}, {2, 0}, {2, 1}, {3, 2}, {2, 2}};
  EXPECT_EQ(six, expected);
}

}  // namespace
