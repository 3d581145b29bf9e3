#pragma once
// Which pieces of one kind continue a horizontal or vertical line through a cell: the walks
// behind CandyObj's GetLeft, GetRight, GetTop, GetBot, GetRow and GetCollumn, written once
// over any board that answers these questions (BoardData for plain data, LiveBoard for the
// board on screen):
//
//   int height() const; int width() const;
//   bool HasPiece(int row, int col) const;         a piece stands there
//   int CandyTypeAt(int row, int col) const;       that piece's CandyType
//   bool PieceFormsLines(int row, int col) const;  its "GameObj" "remove" is "Y"
//   bool HasCell(int row, int col) const;          the cell grid has a cell object there
//   bool LineBlockingTop(int row, int col) const;  a top "T", "T2", "X1" or "X2" stands there
//
// The walks only read the board; piece states are not looked at.

#include <algorithm>
#include <string_view>
#include <vector>

class LineScan {
 public:
  struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
  };

  enum class Direction { Left, Right, Top, Bot };

  // The tops under which a piece forms no line.
  static bool IsLineBlockingTopKey(std::string_view key) {
    return key == "T" || key == "T2" || key == "X1" || key == "X2";
  }

  // The run of pieces of kind `type` next to [row, col] in one direction, nearest first, for a
  // piece whose own cell is [selfRow, selfCol] (its own coordinate on the walked axis ends the
  // walk, so a piece scanning from the cell it swaps into never meets itself).
  template <typename Board>
  static std::vector<Cell> Run(const Board& board, int row, int col, Direction dir, int type,
                               int selfRow, int selfCol) {
    std::vector<Cell> out;
    ForEachInRun(board, row, col, dir, type, selfRow, selfCol, [&out](int r, int c) {
      out.push_back(Cell{r, c});
    });
    return out;
  }

  // The same run, each cell handed to emit(row, col) nearest first, without a list.
  template <typename Board, typename Emit>
  static void ForEachInRun(const Board& board, int row, int col, Direction dir, int type,
                           int selfRow, int selfCol, Emit&& emit) {
    if (row < 0 || col < 0 || row >= board.height() || col >= board.width()) return;
    if (board.LineBlockingTop(row, col)) return;
    const bool horizontal = dir == Direction::Left || dir == Direction::Right;
    const int step = (dir == Direction::Left || dir == Direction::Bot) ? -1 : 1;
    const int limit = horizontal ? board.width() : board.height();
    for (int i = (horizontal ? col : row) + step; i >= 0 && i < limit; i += step) {
      const int r = horizontal ? row : i;
      const int c = horizontal ? i : col;
      if (i == (horizontal ? selfCol : selfRow)) break;
      if (!board.HasPiece(r, c)) break;
      if (board.CandyTypeAt(r, c) != type) break;
      if (!board.HasCell(r, c)) break;
      if (!board.PieceFormsLines(r, c)) break;
      if (board.LineBlockingTop(r, c)) break;
      emit(r, c);
    }
  }

  // The whole line through [row, col]: the run to the left (for a column: above) farthest first,
  // then the run to the right (below) nearest first, so a row reads left to right and a column
  // top to bottom. Empty when both runs are empty. `bonusAt` receives where a caller's bonus
  // piece goes in the result (the size of the first run).
  template <typename Board>
  static std::vector<Cell> Line(const Board& board, int row, int col, bool horizontal, int type,
                                int selfRow, int selfCol, size_t* bonusAt = nullptr) {
    std::vector<Cell> first =
        Run(board, row, col, horizontal ? Direction::Left : Direction::Top, type, selfRow, selfCol);
    std::vector<Cell> second = Run(board, row, col, horizontal ? Direction::Right : Direction::Bot,
                                   type, selfRow, selfCol);
    std::vector<Cell> out;
    if (first.empty() && second.empty()) return out;
    std::reverse(first.begin(), first.end());
    out = std::move(first);
    if (bonusAt) *bonusAt = out.size();
    out.insert(out.end(), second.begin(), second.end());
    return out;
  }
};
