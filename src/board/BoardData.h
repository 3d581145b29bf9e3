#pragma once
// A plain picture of a board for the searches over the grid (line scans now; group search,
// move search and the dead-board test later): per position whether it has a cell, the piece on
// it (key, CandyType, whether its kind forms lines) and the key of its top. Tests and tools build
// it by hand or from text rows; LiveBoard answers the same questions for the board on screen.

#include <string>
#include <string_view>
#include <vector>

class BoardData {
 public:
  struct Square {
    bool cell = true;      // a cell object stands there (false: a hole)
    std::string pieceKey;  // "" for no piece
    int candyType = 0;
    bool formsLines = true;  // the piece's "GameObj" "remove" is "Y"
    std::string topKey;      // "" for no top
  };

  BoardData() = default;
  BoardData(int height, int width);

  // Rows of whitespace-separated tokens, the top row first (as the level file and the driver
  // write them). A token is "." for a cell without a piece, "#" for a hole, or a piece key
  // with an optional "/" and top key ("A", "A/X1", "./T" for a top on an empty cell). "A" to
  // "F" get CandyType 1 to 6, other keys 0, and every piece forms lines; change squares with
  // at() for anything else. Short rows end in holes.
  static BoardData FromRows(const std::vector<std::string>& rows);

  int height() const { return height_; }
  int width() const { return width_; }
  bool InBounds(int row, int col) const {
    return row >= 0 && col >= 0 && row < height_ && col < width_;
  }
  Square& at(int row, int col) { return squares_[Index(row, col)]; }
  const Square& at(int row, int col) const { return squares_[Index(row, col)]; }

  // The questions of the line scans (line_scan::Run); false outside the board.
  bool HasPiece(int row, int col) const;
  int CandyTypeAt(int row, int col) const;
  bool PieceFormsLines(int row, int col) const;
  bool HasCell(int row, int col) const;
  bool LineBlockingTop(int row, int col) const;

 private:
  size_t Index(int row, int col) const { return size_t(row) * size_t(width_) + size_t(col); }
  int height_ = 0;
  int width_ = 0;
  std::vector<Square> squares_;
};
