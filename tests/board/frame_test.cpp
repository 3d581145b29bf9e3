// The frame round the cell area: which pieces each cell gets (pure planning over "missing"
// positions), and the frame the grid builder draws for a board with holes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "BoardTest.h"
#include "board/BoardFrame.h"
#include "board/CornerObj.h"
#include "board/GribSpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using FramePiece = BoardFrame::Piece;
using K = CornerType;
using D = CornerDirectionType;
using H = CornerABType;

// Cells from rows of '#' (cell) and '.' (none), the top row first.
struct Shape {
  std::vector<std::string> rows;
  int height() const { return int(rows.size()); }
  int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
  bool missing(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return true;
    return rows[size_t(height() - 1 - y)][size_t(x)] != '#';
  }
  std::vector<FramePiece> Plan() const {
    return BoardFrame::Pieces(width(), height(), [this](int x, int y) { return missing(x, y); });
  }
};

// Where a piece stands, in quarter cells (cell centres at multiples of 4, corner points at
// 4 n + 2, half edges at 4 n + 1 and 4 n + 3).
std::pair<int, int> Point(const FramePiece& p) {
  engine::Vector2 o = BoardFrame::Offset(p.kind, p.direction, p.half, 2.0f);
  return {int(std::lround(4 * p.col + o.x)), int(std::lround(4 * p.row + o.y))};
}

std::map<K, int> CountByKind(const std::vector<FramePiece>& pieces) {
  std::map<K, int> n;
  for (const FramePiece& p : pieces) ++n[p.kind];
  return n;
}

// An independent count from the geometry of the cell area: every corner point of a cell where
// the boundary turns outward (one of its four cells present) or inward (three present) gets one
// corner piece, diagonal touches (two opposite cells) one interior piece from each cell, and
// every half of a boundary edge that runs on straight at its corner point gets a line piece.
std::map<K, int> CountFromGeometry(const Shape& s) {
  std::map<K, int> n;
  auto has = [&](int x, int y) { return !s.missing(x, y); };
  // Corner points (i, j) lie between cells x = i - 1, i and y = j - 1, j.
  for (int i = 0; i <= s.width(); ++i)
    for (int j = 0; j <= s.height(); ++j) {
      const bool bl = has(i - 1, j - 1), br = has(i, j - 1), tl = has(i - 1, j), tr = has(i, j);
      const int count = bl + br + tl + tr;
      if (count == 1) ++n[K::OutSide];
      if (count == 3) ++n[K::Interior];
      if (count == 2 && bl == tr) n[K::Interior] += 2;  // two cells touching at a corner
      if (count == 2 && bl != tr) n[K::Line] += 2;      // a straight edge passes the point
    }
  return n;
}

TEST(BoardFrame, OneCellGetsItsFourOutsideCorners) {
  std::vector<FramePiece> pieces = Shape{{"#"}}.Plan();
  std::vector<FramePiece> expected = {{0, 0, K::OutSide, D::Left, H::A},
                                      {0, 0, K::OutSide, D::Top, H::A},
                                      {0, 0, K::OutSide, D::Bot, H::A},
                                      {0, 0, K::OutSide, D::Right, H::A}};
  EXPECT_EQ(pieces, expected);
}

TEST(BoardFrame, TwoCellsInARowShareTheirInnerEdges) {
  std::vector<FramePiece> pieces = Shape{{"##"}}.Plan();
  std::vector<FramePiece> expected = {
      {0, 0, K::OutSide, D::Left, H::A}, {0, 0, K::OutSide, D::Bot, H::A},
      {0, 0, K::Line, D::Top, H::B},     {0, 0, K::Line, D::Bot, H::B},
      {0, 1, K::OutSide, D::Top, H::A},  {0, 1, K::OutSide, D::Right, H::A},
      {0, 1, K::Line, D::Top, H::A},     {0, 1, K::Line, D::Bot, H::A}};
  EXPECT_EQ(pieces, expected);
}

TEST(BoardFrame, TheConcaveCornerOfAnLGetsOneInteriorPiece) {
  // Bottom-left, bottom-right and top-left cells.
  std::vector<FramePiece> pieces = Shape{{"#.", "##"}}.Plan();
  std::vector<FramePiece> interior;
  for (const FramePiece& p : pieces)
    if (p.kind == K::Interior) interior.push_back(p);
  ASSERT_EQ(interior.size(), 1u);
  EXPECT_EQ(interior[0], (FramePiece{1, 0, K::Interior, D::Top, H::A}));
  // Nothing else is drawn at that point (the corner shared by the three cells).
  int atPoint = 0;
  for (const FramePiece& p : pieces)
    if (Point(p) == std::pair{2, 2}) ++atPoint;
  EXPECT_EQ(atPoint, 1);
}

TEST(BoardFrame, CellsTouchingAtACornerEachGetAnInteriorPiece) {
  std::vector<FramePiece> pieces = Shape{{".#", "#."}}.Plan();
  std::vector<FramePiece> interior;
  for (const FramePiece& p : pieces)
    if (p.kind == K::Interior) interior.push_back(p);
  std::vector<FramePiece> expected = {{0, 0, K::Interior, D::Right, H::A},
                                      {1, 1, K::Interior, D::Left, H::A}};
  EXPECT_EQ(interior, expected);
  for (const FramePiece& p : interior) EXPECT_EQ(Point(p), (std::pair{2, 2}));
  EXPECT_EQ(CountByKind(pieces)[K::OutSide], 6);
}

TEST(BoardFrame, OffsetsPutEachPieceOnItsCornerOrHalfEdge) {
  const float S = 0.38f;
  struct Case {
    K kind;
    D dir;
    H half;
    engine::Vector2 offset;
  } cases[] = {
      {K::Interior, D::Left, H::A, {-S, -S}}, {K::Interior, D::Top, H::A, {S, -S}},
      {K::Interior, D::Right, H::A, {S, S}},  {K::Interior, D::Bot, H::A, {-S, S}},
      {K::OutSide, D::Left, H::A, {-S, S}},   {K::OutSide, D::Top, H::A, {S, S}},
      {K::OutSide, D::Right, H::A, {S, -S}},  {K::OutSide, D::Bot, H::A, {-S, -S}},
      {K::Line, D::Left, H::A, {-S, -S / 2}}, {K::Line, D::Top, H::A, {-S / 2, S}},
      {K::Line, D::Right, H::A, {S, -S / 2}}, {K::Line, D::Bot, H::A, {-S / 2, -S}},
      {K::Line, D::Left, H::B, {-S, S / 2}},  {K::Line, D::Top, H::B, {S / 2, S}},
      {K::Line, D::Right, H::B, {S, S / 2}},  {K::Line, D::Bot, H::B, {S / 2, -S}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BoardFrame::Offset(c.kind, c.dir, c.half, S), c.offset)
        << Name(c.kind) << " " << Name(c.dir) << " " << Name(c.half);
}

// Shapes with holes, notches and diagonal touches: the plan agrees with the geometry.
TEST(BoardFrame, CountsMatchTheGeometryOfBoardsWithHoles) {
  const Shape shapes[] = {
      {{"#####", "#####", "##.##", "#####", "#####"}},  // a hole in the middle
      {{".###.", "#####", "##.##", "#####", ".###."}},  // cut corners and a hole
      {{"#.#.#", ".#.#.", "#.#.#"}},                    // a chequer: only diagonal touches
      {{"###", "#..", "###"}},                          // a C
      {{"#########"}},                                  // one long row
  };
  for (const Shape& s : shapes) {
    std::map<K, int> planned = CountByKind(s.Plan());
    std::map<K, int> expected = CountFromGeometry(s);
    for (K k : {K::Interior, K::Line, K::OutSide})
      EXPECT_EQ(planned[k], expected[k]) << Name(k) << " in " << ::testing::PrintToString(s.rows);
    // No two pieces of one kind and direction on one point.
    std::set<std::tuple<int, int, int, int>> seen;
    for (const FramePiece& p : s.Plan()) {
      auto [px, py] = Point(p);
      EXPECT_TRUE(seen.insert({px, py, int(p.kind), int(p.direction) * 2 + int(p.half)}).second)
          << ::testing::PrintToString(s.rows);
    }
  }
}

// The grid builder draws the planned frame: a 4 x 4 board whose two holes ("W" and "E", both
// "isnull" "Y") make a notch and an inner hole.
class GridFrameTest : public BoardTest {};

TEST_F(GridFrameTest, TheBuilderDrawsOnePieceForEachPlannedOne) {
  WriteLevel(901, 4, 4,
             {{"sub",
               {"X#@#0#@# X#@#0#@# X#@#0#@# W#@#0#@#", "X#@#0#@# X#@#0#@# X#@#0#@# X#@#0#@#",
                "X#@#0#@# E#@#0#@# X#@#0#@# X#@#0#@#", "X#@#0#@# X#@#0#@# X#@#0#@# X#@#0#@#"}}});
  ASSERT_TRUE(Build(901));
  GribSpawner* grib = GribSpawner::spawn.get();
  EXPECT_TRUE(grib->CheckSubNull(3, 3));  // the "W" notch: column 3, row 3
  EXPECT_TRUE(grib->CheckSubNull(1, 1));  // the "E" hole
  EXPECT_FALSE(grib->CheckSubNull(0, 0));

  const Shape shape{{"###.", "####", "#.##", "####"}};
  std::vector<FramePiece> plan = shape.Plan();
  std::vector<CornerObj*> corners = grib->CornerParent->GetComponentsInChildren<CornerObj>(true);
  ASSERT_EQ(corners.size(), plan.size());
  EXPECT_EQ(grib->cornerCount(), int(plan.size()));
  std::map<K, int> planned = CountByKind(plan);
  EXPECT_EQ(planned[K::OutSide], 5);
  EXPECT_EQ(planned[K::Interior], 5);

  // Each object stands at its cell plus its offset and shows the picture of its kind and
  // direction.
  for (size_t i = 0; i < plan.size(); ++i) {
    const FramePiece& p = plan[i];
    CornerObj* c = corners[i];
    engine::Vector2 o = BoardFrame::Offset(p.kind, p.direction, p.half, 0.38f);
    engine::Vector3 at = c->transform()->localPosition();
    EXPECT_NEAR(at.x, p.col * 0.76f + o.x, 1e-5f) << i;
    EXPECT_NEAR(at.y, p.row * 0.76f + o.y, 1e-5f) << i;
    const CornerObj::SpriteList& list = p.kind == K::Interior ? c->InteriorCorner
                                        : p.kind == K::Line   ? c->LineCorner
                                                              : c->OutSidelCorner;
    ASSERT_EQ(list.size(), 4u);
    auto* r = c->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(r->sprite(), nullptr);
    EXPECT_EQ(r->sprite(), list[size_t(p.direction)]) << i;
    EXPECT_EQ(c->transform()->localRotationZ(), 0);
  }
}

TEST_F(GridFrameTest, CheckSubNullTakesTheColumnFirstAndReportsOutsidePositions) {
  // 3 columns, 2 rows; the only hole is row 1, column 2.
  WriteLevel(902, 3, 2, {{"sub", {"X#@#0#@# X#@#0#@# W#@#0#@#", "X#@#0#@# X#@#0#@# X#@#0#@#"}}});
  ASSERT_TRUE(Build(902));
  GribSpawner* grib = GribSpawner::spawn.get();
  EXPECT_TRUE(grib->CheckSubNull(2, 1));
  EXPECT_FALSE(grib->CheckSubNull(1, 1));
  EXPECT_FALSE(grib->CheckSubNull(2, 0));  // column 2 of row 0 has a cell
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}})
    EXPECT_TRUE(grib->CheckSubNull(x, y)) << x << "," << y;
}

}  // namespace
