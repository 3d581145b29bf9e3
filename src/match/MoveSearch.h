#pragma once
// The move searches over a picture of the board: plain data that the live board or a planned
// start board is read into once per question (RemoveControlle builds it), so the searches are
// pure functions that tests call with a fixture board directly.
//
// Every search scans the cells column by column from the left and, in a column, rows from the
// bottom, and answers a move map: the cells of the move in the order they were added, the
// piece to drag carrying its direction and the others NONE. No map means no move; callers read
// a map of one entry (what the plain search answers on a won level) as no move too.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/GameTypes.h"

// The cells of one move in the order the search added them.
using MoveMap = std::vector<std::pair<Position, OrientationType>>;

// What the searches read of one cell.
struct MoveCell {
  // Matching type: cells line up when their types are equal. kNoMatch (no piece, a hole, a
  // piece that cannot be matched, outside the board) equals nothing, not even itself.
  static constexpr int kNoMatch = INT32_MIN;
  // A piece under a line-blocking top: equal among themselves, but the plain search and the
  // dealt-board test never count them.
  static constexpr int kBlocked = 6666;
  // Walls of a top on the cell, one bit a side.
  static constexpr uint8_t kWallUp = 1, kWallDown = 2, kWallLeft = 4, kWallRight = 8;

  int type = kNoMatch;
  int skill = 0;            // SkillType number of the piece; 0 plain or no piece
  bool piece = false;       // a cell object holding a piece (or a planned key)
  bool ordinary = false;    // the piece is a colour 1 to 6 or a colour bomb
  bool movable = false;     // the piece may be dragged: "move" "Y" and no lock
  bool locked = false;      // a lock top stands on the cell
  bool target = false;      // a plain colour that a goal still asks for
  bool hintPiece = false;   // "hintRemove" "Y": the hint likes moves next to it
  bool special100 = false;  // "specialtype" 100
  uint8_t walls = 0;

  bool operator==(const MoveCell&) const = default;
};

// The cells of a board as bit planes: one bit a cell, column after column from the left (bit
// c * stride + r), each column's rows followed by three bits that are never set. A neighbour
// at a fixed offset is then a shift of the whole plane, and so is a whole pattern of cells.
struct MovePlanes {
  __extension__ typedef unsigned __int128 Bits;
  static constexpr int kBits = 128;
  static constexpr int kMaxKinds = 16;
  // Whether the board fits: at most 128 bits and at most kMaxKinds matching types.
  bool ok = false;
  int stride = 0;  // rows + 3
  Bits piece = 0, movable = 0, locked = 0, target = 0;
  // A piece here may make its one-cell move Up, Down, Left or Right as far as the walls and
  // the target cell go (its own movability is not in these).
  Bits free[4] = {};
  // The matching types on the board (never kNoMatch or kBlocked) and their cells.
  int kinds = 0;
  int kind[kMaxKinds] = {};
  Bits of[kMaxKinds] = {};
};

// A board picture: height rows by width columns, row 0 at the bottom.
class MoveBoard {
 public:
  MoveBoard() = default;
  MoveBoard(int height, int width) { Reset(height, width); }
  // Empties the picture to height x width cells of nothing (the border stays empty: only the
  // board's cells are ever edited).
  void Reset(int height, int width);

  int height() const { return height_; }
  int width() const { return width_; }
  bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < height_ && c < width_; }
  // The cell at [r, c]; a cell of nothing outside the board.
  const MoveCell& At(int r, int c) const { return cells_[size_t((r + kPad) * stride_ + c + kPad)]; }
  MoveCell& Edit(int r, int c) {
    planesFresh_ = false;
    return cells_[size_t((r + kPad) * stride_ + c + kPad)];
  }
  // The picture as bit planes, made again on the first call after an edit.
  const MovePlanes& Planes() const;
  // Same size and the same cells.
  bool operator==(const MoveBoard& o) const {
    return height_ == o.height_ && width_ == o.width_ && cells_ == o.cells_;
  }

 private:
  // Searches look up to three cells beyond a scanned cell: a border of empty cells keeps every
  // such read inside the picture.
  static constexpr int kPad = 3;
  int height_ = 0, width_ = 0, stride_ = 0;
  std::vector<MoveCell> cells_;
  mutable MovePlanes planes_;
  mutable bool planesFresh_ = false;
};

class MoveSearch {
 public:
  // Cells line up: equal types, neither without a matchable piece.
  static bool SameType(int a, int b) { return a == b && a != MoveCell::kNoMatch; }
  // The neighbouring cell in a direction: Up row + 1, Down row - 1, Left column - 1, Right
  // column + 1; any other direction counts as Up.
  static std::pair<int, int> Neighbour(int r, int c, OrientationType d);
  // The one-cell move of the piece at [r, c] in direction d is blocked: a wall on the source's
  // side, a target off the board, a wall on the target's facing side, or a target piece that
  // cannot be moved. The source's own movability is its caller's test.
  static bool Blocked(const MoveBoard& b, int r, int c, OrientationType d);
  // One of the four neighbours (above, below, left, right) holds a "hintRemove" piece.
  static bool NextToHintPiece(const MoveBoard& b, int r, int c);
  // Sum of the special numbers of the pieces of a move, as they stand before the swap.
  static int Weight(const MoveBoard& b, const MoveMap& m);

  // The plain move search: a swap after which a piece stands in a line of three of its kind.
  // isLock keeps only pairs with a locked piece, isTask only movers of a colour a goal asks
  // for, bBarrier only moves next to a "hintRemove" piece. Does not look at the win flag.
  static std::optional<MoveMap> FindMove(const MoveBoard& b, bool isLock, bool isTask,
                                         bool bBarrier);
  // The same search cell by cell, without the bit planes: what FindMove answers on boards the
  // planes do not hold, and the reference its answers are checked against.
  static std::optional<MoveMap> FindMoveByScan(const MoveBoard& b, bool isLock, bool isTask,
                                               bool bBarrier);
  // The board already holds a ready line: three in a row, in a column, or the corner of a
  // cell, the cell above it and the cell to its right.
  static bool HasReadyLine(const MoveBoard& b);
  static bool HasReadyLineByScan(const MoveBoard& b);

  // ---- special-making moves, in their priority ------------------------------------------------
  // The first of the five scans (line of five, T, L, four in a column, four in a row) that
  // finds a move.
  static std::optional<MoveMap> FindSpecialMaking(const MoveBoard& b);
  static std::optional<MoveMap> FindLineOfFive(const MoveBoard& b);
  static std::optional<MoveMap> FindT(const MoveBoard& b);
  static std::optional<MoveMap> FindL(const MoveBoard& b);
  static std::optional<MoveMap> FindColumnFour(const MoveBoard& b);
  static std::optional<MoveMap> FindRowFour(const MoveBoard& b);

  // ---- moves with specials --------------------------------------------------------------------
  // The heaviest swap of two neighbouring specials; the first found on equal weight.
  static std::optional<MoveMap> FindSpecialPair(const MoveBoard& b);
  // The best special next to the special at [r, c] that can move onto it.
  static std::optional<MoveMap> RoundSkill(const MoveBoard& b, int r, int c);
  // The first colour bomb that can swap with an ordinary neighbour (right, below, left, above).
  static std::optional<MoveMap> FindColourBombSwap(const MoveBoard& b);
  // The heaviest line move that includes a special piece.
  static std::optional<MoveMap> FindSpecialRelease(const MoveBoard& b);

  // ---- every legal swap -----------------------------------------------------------------------
  // One swap of neighbouring cells, [r1, c1] with [r2, c2] (r2, c2 above or right of the first).
  struct Swap {
    int r1, c1, r2, c2;
  };
  // A piece stands in a line of three of its kind through [r, c] (blocked pieces never do).
  static bool InLine(const MoveBoard& b, int r, int c);
  // Every swap the board takes: two specials, a colour bomb with an ordinary piece, or a swap
  // after which one of the two pieces stands in a line; column by column from the left, rows
  // from the bottom, the upward swap before the one to the right.
  static std::vector<Swap> LegalSwaps(const MoveBoard& b);
};
