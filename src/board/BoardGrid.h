#pragma once
// A board grid [row, column] of height rows and width columns, row 0 at the bottom. Reads
// outside the grid give an empty value and writes outside it are ignored, so callers that walk
// past an edge (neighbour tests, line scans) need no bounds checks of their own.

#include <vector>

template <typename T>
class BoardGrid {
 public:
  BoardGrid() = default;
  BoardGrid(int height, int width)
      : height_(height > 0 ? height : 0),
        width_(width > 0 ? width : 0),
        cells_(size_t(height_) * size_t(width_)) {}

  int height() const { return height_; }
  int width() const { return width_; }
  bool empty() const { return cells_.empty(); }
  bool InBounds(int row, int col) const {
    return row >= 0 && col >= 0 && row < height_ && col < width_;
  }

  // The value at [row, col]; an empty value outside the grid. Read in place (no copy): valid
  // until the grid changes.
  const T& Get(int row, int col) const {
    return InBounds(row, col) ? cells_[Index(row, col)] : kEmpty;
  }
  // Stores a value at [row, col]; nothing outside the grid.
  void Set(int row, int col, T value) {
    if (InBounds(row, col)) cells_[Index(row, col)] = std::move(value);
  }
  // Direct access; [row, col] must lie in the grid.
  T& at(int row, int col) { return cells_[Index(row, col)]; }
  const T& at(int row, int col) const { return cells_[Index(row, col)]; }

 private:
  static inline const T kEmpty{};
  size_t Index(int row, int col) const { return size_t(row) * size_t(width_) + size_t(col); }
  int height_ = 0;
  int width_ = 0;
  std::vector<T> cells_;
};
