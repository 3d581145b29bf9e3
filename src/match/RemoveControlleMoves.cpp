// The move finder over the visible board: is there a swap of two neighbouring pieces after
// which one of them stands in a line of three of its kind. It reads the piece grid during play
// and the planned keys while the start board is planned (CandySpawner b_CandyObjArray).
//
// This is the plain search only: the cells are scanned column by column, bottom to top, and at
// each cell four pair patterns (side by side, stacked, stacked with a gap, side by side with a
// gap) look for a third piece of the pair's kind that one move brings into line. The mover must
// be movable ("GameObj" "move" "Y", not locked by its top), and no rope wall may stand between
// it and its target, which must hold a movable piece as well. Pieces under a line-blocking top
// never line up. isLock keeps only pairs with a locked piece; isTask and bBarrier (the hint's
// goal and obstacle preferences) are not applied yet. Swaps that work only through specials are
// not moves here.
#include <string>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/LineScan.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopSpawner.h"

namespace {

constexpr int kBlockedType = 6666;  // a piece under a line-blocking top
constexpr int kNoType = -1;         // no piece that can line up: equals nothing

// The board as the search reads it.
class MoveBoard {
 public:
  MoveBoard() {
    const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
    height_ = size.height;
    width_ = size.width;
    spawner_ = CandySpawner::spawn.get();
    tops_ = TopSpawner::spawn.get();
    planning_ = spawner_ && spawner_->b_CandyObjArray;
  }

  // With no piece grid (and no plan) there is nothing to search.
  bool Exists() const {
    return spawner_ &&
           (planning_ ? !spawner_->_CandyObjArray.empty() : !spawner_->CandyObjArray.empty());
  }
  bool Inside(int r, int c) const { return r >= 0 && c >= 0 && r < height_ && c < width_; }

  // The key of the piece (or planned piece) at a cell, "" for none.
  std::string KeyAt(int r, int c) const {
    if (!spawner_ || !Inside(r, c)) return {};
    if (planning_) return spawner_->_CandyObjArray.Get(r, c);
    CandyObj* piece = spawner_->PieceAt(r, c);
    return piece ? piece->candy.Key : std::string();
  }

  // The matching type: equal types line up.
  int Type(int r, int c) const {
    const std::string key = KeyAt(r, c);
    if (key.empty()) return kNoType;
    if (tops_ && LineScan::IsLineBlockingTopKey(tops_->TopKeyAt(r, c))) return kBlockedType;
    const ConfigTable& table = BoardTables::GameObj();
    if (!BoardTables::Yes(table, key, "remove")) return kNoType;
    if (planning_) {
      const int t = BoardTables::Int(table, key, "type", kNoType);
      return t >= 47 && t <= 52 ? t - 46 : t;
    }
    return spawner_->PieceAt(r, c)->candy.CandyType;
  }

  bool Locked(int r, int c) const { return tops_ ? tops_->CheckLock(r, c) : !Inside(r, c); }

  // The piece at the cell cannot be moved.
  bool LockMove(int r, int c) const {
    if (!Inside(r, c) || Locked(r, c)) return true;
    const std::string key = KeyAt(r, c);
    return key.empty() || !BoardTables::Yes(BoardTables::GameObj(), key, "move");
  }

  // The one-cell move of the piece at [r, c] in direction d is blocked.
  bool Blocked(int r, int c, OrientationType d) const {
    int tr = r, tc = c;
    bool TopObj::*out = &TopObj::top1;  // the wall on the source's side
    bool TopObj::*in = &TopObj::top2;   // the wall on the target's facing side
    switch (d) {
      case OrientationType::Down:
        tr = r - 1, out = &TopObj::top2, in = &TopObj::top1;
        break;
      case OrientationType::Left:
        tc = c - 1, out = &TopObj::top3, in = &TopObj::top4;
        break;
      case OrientationType::Right:
        tc = c + 1, out = &TopObj::top4, in = &TopObj::top3;
        break;
      default:
        tr = r + 1;
        break;
    }
    if (TopObj* top = TopAt(r, c); top && top->*out) return true;
    if (!Inside(tr, tc)) return true;
    if (TopObj* top = TopAt(tr, tc); top && top->*in) return true;
    return LockMove(tr, tc);
  }

  int height() const { return height_; }
  int width() const { return width_; }

 private:
  TopObj* TopAt(int r, int c) const { return tops_ ? tops_->TopAt(r, c) : nullptr; }

  CandySpawner* spawner_ = nullptr;
  TopSpawner* tops_ = nullptr;
  bool planning_ = false;
  int height_ = 0;
  int width_ = 0;
};

struct Candidate {
  int dr, dc;
  OrientationType d;
};
struct Pattern {
  int dr, dc;  // the second cell of the pair
  int count;
  Candidate movers[6];
};

using O = OrientationType;
// clang-format off
constexpr Pattern kPatterns[] = {
    // side by side: the mover lands left of the pair, or right of it
    {0, 1, 6, {{1, -1, O::Down}, {0, -2, O::Right}, {-1, -1, O::Up},
               {1, 2, O::Down},  {0, 3, O::Left},   {-1, 2, O::Up}}},
    // stacked: the mover lands below the pair, or above it
    {1, 0, 6, {{-1, -1, O::Right}, {-2, 0, O::Up},  {-1, 1, O::Left},
               {2, -1, O::Right},  {2, 1, O::Left}, {3, 0, O::Down}}},
    // stacked with a gap, side by side with a gap: the mover fills the gap
    {2, 0, 2, {{1, -1, O::Right}, {1, 1, O::Left}}},
    {0, 2, 2, {{1, 1, O::Down}, {-1, 1, O::Up}}},
};
// clang-format on

}  // namespace

std::optional<RemoveControlle::MoveMap> RemoveControlle::CheckStalemate(bool isLock,
                                                                        bool /*isTask*/,
                                                                        bool /*bBarrier*/) {
  if (PassLevel::isWinFlag) return MoveMap{{Position(0, 0), OrientationType::NONE}};
  const MoveBoard board;
  if (!board.Exists()) return std::nullopt;
  for (int c = 0; c < board.width(); ++c)
    for (int r = 0; r < board.height(); ++r) {
      if (board.KeyAt(r, c).empty()) continue;
      for (const Pattern& p : kPatterns) {
        const int r2 = r + p.dr, c2 = c + p.dc;
        if (isLock && !board.Locked(r, c) && !board.Locked(r2, c2)) continue;
        const int k = board.Type(r, c);
        if (k == kNoType || k == kBlockedType || board.Type(r2, c2) != k) continue;
        for (int i = 0; i < p.count; ++i) {
          const Candidate& m = p.movers[i];
          const int mr = r + m.dr, mc = c + m.dc;
          if (board.Type(mr, mc) != k || board.LockMove(mr, mc) || board.Blocked(mr, mc, m.d))
            continue;
          return MoveMap{{Position(float(r), float(c)), OrientationType::NONE},
                         {Position(float(r2), float(c2)), OrientationType::NONE},
                         {Position(float(mr), float(mc)), m.d}};
        }
      }
    }
  return std::nullopt;
}
