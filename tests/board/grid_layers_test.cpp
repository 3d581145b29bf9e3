// The cell, transfer, barrier and buried-piece layers the grid builder makes from a level.
#include <gtest/gtest.h>

#include <set>

#include "BoardTest.h"
#include "board/BeltKeys.h"
#include "board/BoardArt.h"
#include "board/GribSpawner.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

engine::SpriteRenderer* RenderOf(engine::GameObject* go) {
  return go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
}

// Each test writes a level under its own number, builds it, and then reads the finished objects
// back through the spawner.
class GridLayersTest : public BoardTest {
 protected:
  // Dereferences the static pointer unchecked, so the tests call it only after Build has returned
  // true.
  GribSpawner& grib() { return *GribSpawner::spawn; }
};

TEST_F(GridLayersTest, CellsAreACheckerboardFromTheBottomLeft) {
  // The empty layer set leaves the cells to their defaults, which is why every one of the nine is
  // expected with key "X".
  WriteLevel(910, 3, 3, {});
  ASSERT_TRUE(Build(910));
  const auto& cells = BoardArt::List("CellSprite");
  ASSERT_EQ(cells.size(), 2u);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      CellObj* cell = grib().CellAt(row, col);
      ASSERT_NE(cell, nullptr);
      // Row and column parity choose the picture: (0, 0) and (1, 1) take entry 0, (0, 1) and (1,
      // 0) entry 1.
      EXPECT_EQ(RenderOf(cell->render.get())->sprite(), cells[size_t((row + col) % 2)])
          << row << "," << col;
      EXPECT_EQ(cell->cell.Key, "X");
      EXPECT_EQ(cell->cell.Position, Position(float(row), float(col)));
      // Position holds row then column, while the transform takes x from the column and y from the
      // row. Row 2, column 1 is therefore Position(2, 1) but lies at (0.76, 1.52), and rows count
      // upwards.
      EXPECT_EQ(cell->transform()->localPosition(), engine::Vector3(col * 0.76f, row * 0.76f, 0));
      EXPECT_FALSE(cell->Tip->activeSelf());
    }
  // If both entries were the same picture, the loop above would pass without any checkerboard.
  EXPECT_NE(cells[0], cells[1]);
}

TEST_F(GridLayersTest, AHoleStillCarriesItsBeltBarrierAndBuriedPiece) {
  // Row 1, column 1 is a hole ("W") with a belt, an ice barrier and a two-cell buried piece
  // standing tall (it covers the hole and the cell below).
  WriteLevel(911, 3, 3,
             {{"sub", {"", "X#@#0#@# W#@#0#@#", ""}},
              {"transfer", {"", "N#0# LHLR#0#", ""}},
              {"barrier", {"", "N#0# BK1#0#", ""}},
              {"ice", {"", "X#0#N# A_1_1#0#N#", "X#0#N# A_1_1#1#N#"}}});
  ASSERT_TRUE(Build(911));
  // The hole has no cell object, so the belt, barrier and buried piece below must each be found by
  // row and column, not through a cell.
  EXPECT_EQ(grib().CellAt(1, 1), nullptr);
  ASSERT_NE(grib().BeltAt(1, 1), nullptr);
  EXPECT_EQ(grib().BeltAt(1, 1)->belt.Key, "LHLR");
  ASSERT_NE(grib().BarrierAt(1, 1), nullptr);
  BarrierObj* barrier = grib().BarrierAt(1, 1);
  EXPECT_EQ(barrier->barrier.Key, "BK1");
  EXPECT_EQ(barrier->barrier.Type, 1);
  EXPECT_EQ(barrier->barrier.Position, Position(1, 1));
  EXPECT_EQ(RenderOf(barrier->gameObject())->sprite(), BoardArt::Entry("BarrierSprite", 0));
  EXPECT_EQ(barrier->transform()->localPosition(), engine::Vector3(0.76f, 0.76f, 0));
  IceCreamObj* ice = grib().IceAt(1, 1);
  ASSERT_NE(ice, nullptr);
  EXPECT_EQ(ice->ice.Key, "A_1_1");
  // The pointers are compared: the cell below must lead to the same object, not to a second piece
  // with an equal key.
  EXPECT_EQ(grib().IceAt(0, 1), ice);
  // The hole gets no piece; its neighbours do.
  EXPECT_EQ(Piece(1, 1), nullptr);
  EXPECT_NE(Piece(1, 0), nullptr);
}

TEST_F(GridLayersTest, ABuriedPieceIsMadeOnceAtItsAnchorAndEnteredAtEveryCoveredCell) {
  // A 2 x 2 piece anchored at row 2, column 1 (its top-left cell); a covered-part string with no
  // anchor at row 0, column 0 makes nothing.
  WriteLevel(912, 3, 3,
             {{"ice",
               {"X#0#N# A_2_1#0#N# A_2_1#1#N#", "X#0#N# A_2_1#1#N# A_2_1#1#N#",
                "A_2_1#1#N# X#0#N# X#0#N#"}}});
  ASSERT_TRUE(Build(912));
  // Counts the objects themselves. Lookups by cell could not reveal an extra piece that was
  // created but never entered.
  std::vector<IceCreamObj*> all = grib().IceParent->GetComponentsInChildren<IceCreamObj>(true);
  ASSERT_EQ(all.size(), 1u);
  IceCreamObj* ice = all[0];
  // Layer strings run from the top row down, so the "#0#" anchor in the first string is row 2. The
  // block grows right and down from there, to columns 1..2 and rows 2..1.
  EXPECT_EQ(ice->ice.Position, Position(2, 1));
  EXPECT_EQ(ice->ice.shape, 4);
  // Only the first element names std::pair; the list takes its type from that one.
  for (auto [r, c] : {std::pair{2, 1}, {2, 2}, {1, 1}, {1, 2}}) EXPECT_EQ(grib().IceAt(r, c), ice);
  EXPECT_EQ(grib().IceAt(0, 0), nullptr);
  EXPECT_EQ(grib().IceAt(2, 0), nullptr);
  // The picture sits at the middle of the block: half a cell right of and below the anchor.
  EXPECT_EQ(ice->transform()->localPosition(), engine::Vector3(0.76f, 1.52f, 0));
  // The object stays on its anchor cell and only its picture child is shifted. For two columns and
  // two rows that is half of 0.76 each way, with y negative because the block hangs below the
  // anchor.
  engine::Vector3 img = ice->render->transform()->localPosition();
  EXPECT_NEAR(img.x, 0.38f, 1e-6f);
  EXPECT_NEAR(img.y, -0.38f, 1e-6f);
  EXPECT_EQ(RenderOf(ice->render.get())->sprite(), BoardArt::Entry("IceSprite", 2));
}

TEST(BuriedPieceBlock, ShapesAndDirections) {
  // Direction 1 stands the block tall and 2 lays it wide: shape 6 gives 3 x 2 or 2 x 3. The square
  // shape 4 ignores direction, and shapes 3 and 1 give a single cell.
  struct Case {
    int shape, direction, rows, cols;
  } cases[] = {{2, 1, 2, 1},  {2, 2, 1, 2},  {4, 1, 2, 2}, {4, 0, 2, 2},
               {6, 1, 3, 2},  {6, 2, 2, 3},  {8, 1, 4, 2}, {8, 2, 2, 4},
               {12, 1, 4, 3}, {12, 2, 3, 4}, {3, 1, 1, 1}, {1, 2, 1, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(IceCreamObj::BlockOf(c.shape, c.direction), (IceCreamObj::Footprint{c.rows, c.cols}))
        << c.shape << "/" << c.direction;
}

TEST(BeltKeysTable, EveryBeltKeyHasItsLookAndNextCell) {
  using O = OrientationType;
  struct Case {
    const char* key;
    const char* trigger;
    float rotation;
    O next;
  } cases[] = {
      {"CUR", "static_corner", 0, O::Down},
      {"CUL", "static_corner", 90, O::Right},
      {"CDL", "static_corner", 180, O::Up},
      {"CDR", "static_corner", 270, O::Left},
      {"CUR2", "static_corner2", 0, O::Left},
      {"CUL2", "static_corner2", 90, O::Down},
      {"CDL2", "static_corner2", 180, O::Right},
      {"CDR2", "static_corner2", 270, O::Up},
      {"LVUD", "right", 0, O::Down},
      {"LHLR", "right", 90, O::Right},
      {"LVDU", "right", 180, O::Up},
      {"LHRL", "right", 270, O::Left},
  };
  for (const Case& c : cases) {
    const BeltKeys::Look* look = BeltKeys::Find(c.key);
    // Asserted because the checks below read through the pointer.
    ASSERT_NE(look, nullptr) << c.key;
    EXPECT_STREQ(look->trigger, c.trigger) << c.key;
    EXPECT_EQ(look->rotation, c.rotation) << c.key;
    EXPECT_EQ(look->next, c.next) << c.key;
  }
  // Up adds one to the row, so (3, 4) leads to (4, 4); Left takes one from the column, giving (3,
  // 3).
  EXPECT_EQ(BeltKeys::Next("LVDU", 3, 4), (BeltKeys::Cell{4, 4}));
  EXPECT_EQ(BeltKeys::Next("CUR2", 3, 4), (BeltKeys::Cell{3, 3}));
  // These keys have no look, and Next reports that as an empty optional instead of some default
  // cell.
  for (const char* pipe : {"JU", "JD", "JL", "JR", "TRANSFER_DELECT", "N"}) {
    EXPECT_EQ(BeltKeys::Find(pipe), nullptr) << pipe;
    EXPECT_FALSE(BeltKeys::Next(pipe, 0, 0).has_value()) << pipe;
  }
}

TEST(BeltKeysTable, EachQuarterTurnTurnsTheNextCellCounterClockwise) {
  using O = OrientationType;
  auto ccw = [](O o) {
    switch (o) {
      case O::Down:
        return O::Right;
      case O::Right:
        return O::Up;
      case O::Up:
        return O::Left;
      case O::Left:
        return O::Down;
      default:
        return O::NONE;
    }
  };
  // Each line lists one shape in order of rotation, 0, 90, 180, 270; the loop compares neighbours,
  // so this order matters.
  const char* shapes[][4] = {{"CUR", "CUL", "CDL", "CDR"},
                             {"CUR2", "CUL2", "CDL2", "CDR2"},
                             {"LVUD", "LHLR", "LVDU", "LHRL"}};
  for (auto& shape : shapes)
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(BeltKeys::Find(shape[i + 1])->next, ccw(BeltKeys::Find(shape[i])->next))
          << shape[i + 1];
}

TEST(BeltKeysTable, TheEntryOfAWrapIsTheCellBeforeTheStartCell) {
  // A straight belt is entered from the side opposite its next cell: LHLR at (5, 5) moves on to
  // (5, 6) and is entered from (5, 4).
  struct Case {
    const char* key;
    int row, col;
  } cases[] = {{"CDL", 5, 6},  {"CDR", 6, 5},  {"CUL", 4, 5},  {"CUR", 5, 4},
               {"CDL2", 5, 6}, {"CDR2", 6, 5}, {"CUL2", 4, 5}, {"CUR2", 5, 4},
               {"LHLR", 5, 4}, {"LHRL", 5, 6}, {"LVUD", 6, 5}, {"LVDU", 4, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(BeltKeys::Entry(c.key, 5, 5), (BeltKeys::Cell{c.row, c.col})) << c.key;
  EXPECT_FALSE(BeltKeys::Entry("JL", 5, 5).has_value());
}

TEST_F(GridLayersTest, BeltCellsShowTheirShapeAndRotation) {
  // Four columns by one row, so the single string is row 0 and its entries are columns 0 to 3.
  WriteLevel(913, 4, 1, {{"transfer", {"LVDU#1# CUR2#2# JL#0# TRANSFER_DELECT#0#"}}});
  ASSERT_TRUE(Build(913));
  BeltObj* straight = grib().BeltAt(0, 0);
  BeltObj* corner = grib().BeltAt(0, 1);
  BeltObj* pipe = grib().BeltAt(0, 2);
  BeltObj* hidden = grib().BeltAt(0, 3);
  ASSERT_TRUE(straight && corner && pipe && hidden);
  EXPECT_EQ(straight->transform()->localRotationZ(), 180);
  EXPECT_EQ(corner->transform()->localRotationZ(), 0);
  // A pipe key has no entry in BeltKeys, so it stays unrotated and, further down, in the "default"
  // state.
  EXPECT_EQ(pipe->transform()->localRotationZ(), 0);
  EXPECT_EQ(straight->transform()->localPosition(), engine::Vector3(0, 0, 0));
  EXPECT_EQ(pipe->transform()->localPosition(), engine::Vector3(1.52f, 0, 0));
  ASSERT_TRUE(straight->animator && corner->animator && pipe->animator);
  Frame();
  EXPECT_EQ(straight->animator->currentStateName(), "right");
  EXPECT_EQ(corner->animator->currentStateName(), "static_corner2");
  EXPECT_EQ(pipe->animator->currentStateName(), "default");

  // "resType" "0": a hidden object without animation state; "move" leaves it alone.
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_FALSE(hidden->animator);
  // Nothing is checked afterwards: the call only has to cope with the absent animator.
  hidden->PlayMove();

  straight->PlayMove();
  Frame();
  EXPECT_EQ(straight->animator->currentStateName(), "right_move");
  // The moving state must end by itself within these 30 frames, as no second call brings the belt
  // back to "right".
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(straight->animator->currentStateName(), "right");
}

}  // namespace
