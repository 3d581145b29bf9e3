/*
 * Arranges children in equal cells over four layout passes: the horizontal ones report and set
 * widths, the vertical ones heights and final positions. A flexible grid derives its rows from the
 * rectangle's current width, so the width must be settled before the vertical passes run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up: 7 children in rows of 3 give (7 + 3 - 1) / 3 = 3. The sum is 64-bit because b can be
// INT_MAX from CellsThatFit.
int CeilDiv(int a, int b) {
  return b <= 0 ? a : int((int64_t(a) + b - 1) / b);
}

// How many cells of `cell` with `spacing` fit into `space` (at least one).
int CellsThatFit(float space, float cell, float spacing) {
  if (cell + spacing <= 0) return INT_MAX;
  // N cells have only N - 1 gaps, so one spacing is added to the space: 320 with cells of 100 and
  // spacing 10 gives 330 / 110 = 3. The 0.001 keeps float error from dropping an exact fit to 2.
  double n = std::floor((double(space) + spacing + 0.001) / (double(cell) + spacing));
  // Clamped while still a double, since converting an out-of-range value to int is undefined.
  return int(std::clamp(n, 1.0, double(INT_MAX)));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = int(rectChildren_.size());
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, constraintCount_);
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children ask for 4 columns.
    preferredColumns = int(std::ceil(std::sqrt(double(count))));
  }
  auto width = [&](int columns) {
    return padding_.horizontal() + (cellSize_.x + spacing_.x) * float(columns) - spacing_.x;
  };
  SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = int(rectChildren_.size());
  int rows;
  if (constraint_ == Constraint::FixedColumnCount) {
    rows = CeilDiv(count, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    rows = constraintCount_;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->size().x : 0;
    rows = CeilDiv(count, CellsThatFit(width - padding_.horizontal(), cellSize_.x, spacing_.x));
  }
  float height = padding_.vertical() + (cellSize_.y + spacing_.y) * float(rows) - spacing_.y;
  SetLayoutInputForAxis(height, height, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
  // Widths now; positions in the vertical pass, once the rectangle's height is known.
  for (RectTransform* child : rectChildren_) SetChildAlongAxis(child, 0, 0, cellSize_.x);
}

void GridLayoutGroup::SetLayoutVertical() {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  int count = int(rectChildren_.size());
  if (count == 0) return;
  Vector2 size = rt->size();
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    cellsY = CeilDiv(count, cellsX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    cellsX = CeilDiv(count, cellsY);
  } else {
    cellsX = CellsThatFit(size.x - padding_.horizontal(), cellSize_.x, spacing_.x);
    cellsY = CellsThatFit(size.y - padding_.vertical(), cellSize_.y, spacing_.y);
  }
  // The corner's low bit means right and its high bit means lower, so the enum values must stay as
  // they are.
  int cornerX = int(startCorner_) % 2, cornerY = int(startCorner_) / 2;
  int perMainAxis, usedX, usedY;
  if (startAxis_ == Axis::Horizontal) {
    perMainAxis = cellsX;
    // Counts only the cells in use, so two children in a five-column grid are aligned as a block
    // two cells wide.
    usedX = std::clamp(cellsX, 1, count);
    usedY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
  } else {
    perMainAxis = cellsY;
    usedY = std::clamp(cellsY, 1, count);
    // Filling by columns can leave some unused: 4 children with 3 fixed columns get 2 rows, so
    // only 2 columns are filled.
    usedX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
  }
  float requiredX = float(usedX) * cellSize_.x + float(usedX - 1) * spacing_.x;
  float requiredY = float(usedY) * cellSize_.y + float(usedY - 1) * spacing_.y;
  float startX = GetStartOffset(0, requiredX), startY = GetStartOffset(1, requiredY);
  for (int i = 0; i < count; ++i) {
    int x, y;
    // With 3 cells per line, child 5 lands at x 2, y 1 when filling rows, and at x 1, y 2 when
    // filling columns.
    if (startAxis_ == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    // Mirrors within the used block, not the whole grid: with 3 used columns, column 0 becomes 2.
    if (cornerX == 1) x = usedX - 1 - x;
    if (cornerY == 1) y = usedY - 1 - y;
    SetChildAlongAxis(rectChildren_[size_t(i)], 0, startX + (cellSize_.x + spacing_.x) * float(x),
                      cellSize_.x);
    SetChildAlongAxis(rectChildren_[size_t(i)], 1, startY + (cellSize_.y + spacing_.y) * float(y),
                      cellSize_.y);
  }
}

}  // namespace engine
