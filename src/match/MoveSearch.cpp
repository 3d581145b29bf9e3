#include "match/MoveSearch.h"

namespace {

using O = OrientationType;

Position Pos(int r, int c) {
  return Position(float(r), float(c));
}

struct Candidate {
  int dr, dc;
  O d;
};
struct PairPattern {
  int dr, dc;  // the second cell of the pair
  int count;
  Candidate movers[6];
};

// The four pair patterns and the movers that complete each into a line of three.
// clang-format off
constexpr PairPattern kPairs[] = {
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

// A shape around a mover: the other cells of the shape and the mover's direction.
struct Shape {
  O d;
  int count;
  int cells[4][2];
};

// clang-format off
// T: the mover lands in the middle of a bar of three with a stem of two beyond it.
constexpr Shape kT[] = {
    {O::Up,    4, {{1, -1}, {1, 1}, {2, 0}, {3, 0}}},
    {O::Down,  4, {{-1, -1}, {-1, 1}, {-2, 0}, {-3, 0}}},
    {O::Right, 4, {{1, 1}, {-1, 1}, {0, 2}, {0, 3}}},
    {O::Left,  4, {{-1, -1}, {1, -1}, {0, -2}, {0, -3}}},
};
// L: the mover lands on the corner of two arms of two.
constexpr Shape kL[] = {
    {O::Left,  4, {{1, -1}, {2, -1}, {0, -2}, {0, -3}}},
    {O::Up,    4, {{2, 0}, {3, 0}, {1, -1}, {1, -2}}},
    {O::Right, 4, {{1, 1}, {2, 1}, {0, 2}, {0, 3}}},
    {O::Up,    4, {{2, 0}, {3, 0}, {1, 1}, {1, 2}}},
    {O::Down,  4, {{-2, 0}, {-3, 0}, {-1, 1}, {-1, 2}}},
    {O::Right, 4, {{0, 2}, {0, 3}, {-1, 1}, {-2, 1}}},
    {O::Down,  4, {{-1, -1}, {-1, -2}, {-2, 0}, {-3, 0}}},
    {O::Left,  4, {{0, -2}, {0, -3}, {-1, -1}, {-2, -1}}},
};
// Four in a column: the mover moves sideways into the column.
constexpr Shape kColumnFour[] = {
    {O::Right, 3, {{1, 1}, {-1, 1}, {-2, 1}}},
    {O::Left,  3, {{-1, -1}, {1, -1}, {2, -1}}},
    {O::Right, 3, {{-1, 1}, {1, 1}, {2, 1}}},
    {O::Left,  3, {{1, -1}, {-1, -1}, {-2, -1}}},
};
// Four in a row: the mover moves up or down into the row.
constexpr Shape kRowFour[] = {
    {O::Up,   3, {{1, -1}, {1, 1}, {1, 2}}},
    {O::Down, 3, {{-1, -2}, {-1, -1}, {-1, 1}}},
    {O::Down, 3, {{-1, -1}, {-1, 1}, {-1, 2}}},
    {O::Up,   3, {{1, -2}, {1, -1}, {1, 1}}},
};
// clang-format on

// The first shape of the list that the mover at [x, y] completes: the shape's cells, then the
// mover.
template <size_t N>
std::optional<MoveMap> EvaluateShapes(const MoveBoard& b, int x, int y, const Shape (&shapes)[N]) {
  const int k = b.At(x, y).type;
  for (const Shape& s : shapes) {
    bool all = true;
    for (int i = 0; i < s.count && all; ++i)
      all = MoveSearch::SameType(b.At(x + s.cells[i][0], y + s.cells[i][1]).type, k);
    if (!all || MoveSearch::Blocked(b, x, y, s.d)) continue;
    MoveMap m;
    m.reserve(size_t(s.count) + 1);
    for (int i = 0; i < s.count; ++i)
      m.emplace_back(Pos(x + s.cells[i][0], y + s.cells[i][1]), O::NONE);
    m.emplace_back(Pos(x, y), s.d);
    return m;
  }
  return std::nullopt;
}

// The line of five that the mover at [x, y] completes by moving in d (the shape's special is
// made where it lands).
std::optional<MoveMap> LineOfFiveAt(const MoveBoard& b, int x, int y, O d) {
  const int k = b.At(x, y).type;
  const auto [lr, lc] = MoveSearch::Neighbour(x, y, d);
  int cells[4][2];
  if (d == O::Left || d == O::Right) {
    for (int i = 0, dr = -2; i < 4; ++i, ++dr) {
      if (dr == 0) ++dr;
      cells[i][0] = lr + dr, cells[i][1] = lc;
    }
  } else {
    for (int i = 0, dc = -2; i < 4; ++i, ++dc) {
      if (dc == 0) ++dc;
      cells[i][0] = lr, cells[i][1] = lc + dc;
    }
  }
  for (const auto& cell : cells)
    if (!MoveSearch::SameType(b.At(cell[0], cell[1]).type, k)) return std::nullopt;
  MoveMap m;
  m.reserve(5);
  m.emplace_back(Pos(x, y), d);
  for (const auto& cell : cells) m.emplace_back(Pos(cell[0], cell[1]), O::NONE);
  return m;
}

using Bits = MovePlanes::Bits;

// The plane of the cells whose neighbour at offset `by` (in bits) is set in x.
inline Bits Shift(Bits x, int by) {
  if (by >= MovePlanes::kBits || by <= -MovePlanes::kBits) return 0;
  return by >= 0 ? x >> by : x << -by;
}

inline int LowestBit(Bits x) {
  const auto low = uint64_t(x);
  return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(uint64_t(x >> 64));
}

inline int DirectionIndex(O d) {
  switch (d) {
    case O::Down:
      return 1;
    case O::Left:
      return 2;
    case O::Right:
      return 3;
    default:
      return 0;
  }
}

// The plain search's answer with the pair's first piece at [r, c].
std::optional<MoveMap> MoveFrom(const MoveBoard& b, int r, int c, bool isLock, bool isTask,
                                bool bBarrier) {
  const MoveCell& p1 = b.At(r, c);
  if (!p1.piece) return std::nullopt;
  const int k = p1.type;
  // A line needs a matchable piece that no blocking top holds.
  if (k == MoveCell::kNoMatch || k == MoveCell::kBlocked) return std::nullopt;
  for (const PairPattern& p : kPairs) {
    const int r2 = r + p.dr, c2 = c + p.dc;
    const MoveCell& p2 = b.At(r2, c2);
    if (isLock && !p1.locked && !p2.locked) continue;
    if (p2.type != k) continue;
    for (int i = 0; i < p.count; ++i) {
      const Candidate& m = p.movers[i];
      const int mr = r + m.dr, mc = c + m.dc;
      const MoveCell& mover = b.At(mr, mc);
      if (mover.type != k || !mover.movable || MoveSearch::Blocked(b, mr, mc, m.d)) continue;
      if (isTask && !mover.target) continue;
      if (bBarrier) {
        const auto [tr, tc] = MoveSearch::Neighbour(mr, mc, m.d);
        if (!MoveSearch::NextToHintPiece(b, tr, tc) && !MoveSearch::NextToHintPiece(b, r, c) &&
            !MoveSearch::NextToHintPiece(b, r2, c2))
          continue;
      }
      return MoveMap{{Pos(r, c), O::NONE}, {Pos(r2, c2), O::NONE}, {Pos(mr, mc), m.d}};
    }
  }
  return std::nullopt;
}

// The scan frame of the special-making searches: the first mover whose evaluation gives a map.
template <typename Eval>
std::optional<MoveMap> ScanMovers(const MoveBoard& b, Eval eval) {
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r) {
      const MoveCell& cell = b.At(r, c);
      if (!cell.piece || !cell.movable) continue;
      if (auto m = eval(r, c)) return m;
    }
  return std::nullopt;
}

}  // namespace

void MoveBoard::Reset(int height, int width) {
  if (height == height_ && width == width_ && !cells_.empty()) {
    // Same size: only the board's own cells can have changed.
    for (int r = 0; r < height_; ++r)
      for (int c = 0; c < width_; ++c) Edit(r, c) = MoveCell{};
    return;
  }
  planesFresh_ = false;
  height_ = height > 0 ? height : 0;
  width_ = width > 0 ? width : 0;
  stride_ = width_ + 2 * kPad;
  cells_.assign(size_t(stride_) * size_t(height_ + 2 * kPad), MoveCell{});
}

const MovePlanes& MoveBoard::Planes() const {
  if (planesFresh_) return planes_;
  planesFresh_ = true;
  MovePlanes& p = planes_;
  p = MovePlanes{};
  p.stride = height_ + 3;
  if (height_ <= 0 || width_ <= 0 || width_ * p.stride > MovePlanes::kBits) return p;
  Bits walls[4] = {};  // Up, Down, Left, Right
  for (int c = 0; c < width_; ++c)
    for (int r = 0; r < height_; ++r) {
      const MoveCell& cell = At(r, c);
      const Bits bit = Bits(1) << (c * p.stride + r);
      if (cell.piece) p.piece |= bit;
      if (cell.movable) p.movable |= bit;
      if (cell.locked) p.locked |= bit;
      if (cell.target) p.target |= bit;
      if (cell.walls & MoveCell::kWallUp) walls[0] |= bit;
      if (cell.walls & MoveCell::kWallDown) walls[1] |= bit;
      if (cell.walls & MoveCell::kWallLeft) walls[2] |= bit;
      if (cell.walls & MoveCell::kWallRight) walls[3] |= bit;
      if (cell.type == MoveCell::kNoMatch || cell.type == MoveCell::kBlocked) continue;
      int k = 0;
      while (k < p.kinds && p.kind[k] != cell.type) ++k;
      if (k == p.kinds) {
        if (k == MovePlanes::kMaxKinds) return p;  // ok stays false
        p.kind[p.kinds++] = cell.type;
      }
      p.of[k] |= bit;
    }
  // The move leaves through the source's wall on its side and enters through the target's wall
  // on the facing side; the target must hold a movable piece (cells off the board hold none).
  const int toward[4] = {1, -1, -p.stride, p.stride};
  const int facing[4] = {1, 0, 3, 2};
  for (int d = 0; d < 4; ++d)
    p.free[d] = ~walls[d] & Shift(p.movable & ~walls[facing[d]], toward[d]);
  p.ok = true;
  return p;
}

std::pair<int, int> MoveSearch::Neighbour(int r, int c, OrientationType d) {
  switch (d) {
    case O::Down:
      return {r - 1, c};
    case O::Left:
      return {r, c - 1};
    case O::Right:
      return {r, c + 1};
    default:
      return {r + 1, c};
  }
}

bool MoveSearch::Blocked(const MoveBoard& b, int r, int c, OrientationType d) {
  uint8_t out = MoveCell::kWallUp, in = MoveCell::kWallDown;
  switch (d) {
    case O::Down:
      out = MoveCell::kWallDown, in = MoveCell::kWallUp;
      break;
    case O::Left:
      out = MoveCell::kWallLeft, in = MoveCell::kWallRight;
      break;
    case O::Right:
      out = MoveCell::kWallRight, in = MoveCell::kWallLeft;
      break;
    default:
      break;
  }
  if (b.At(r, c).walls & out) return true;
  const auto [tr, tc] = Neighbour(r, c, d);
  if (!b.Inside(tr, tc)) return true;
  const MoveCell& target = b.At(tr, tc);
  return (target.walls & in) || !target.movable;
}

bool MoveSearch::NextToHintPiece(const MoveBoard& b, int r, int c) {
  return b.At(r + 1, c).hintPiece || b.At(r - 1, c).hintPiece || b.At(r, c - 1).hintPiece ||
         b.At(r, c + 1).hintPiece;
}

int MoveSearch::Weight(const MoveBoard& b, const MoveMap& m) {
  int w = 0;
  for (const auto& [pos, dir] : m) w += b.At(pos.row(), pos.column()).skill;
  return w;
}

std::optional<MoveMap> MoveSearch::FindMoveByScan(const MoveBoard& b, bool isLock, bool isTask,
                                                  bool bBarrier) {
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r)
      if (auto m = MoveFrom(b, r, c, isLock, isTask, bBarrier)) return m;
  return std::nullopt;
}

std::optional<MoveMap> MoveSearch::FindMove(const MoveBoard& b, bool isLock, bool isTask,
                                            bool bBarrier) {
  const MovePlanes& pl = b.Planes();
  if (!pl.ok) return FindMoveByScan(b, isLock, isTask, bBarrier);
  const int S = pl.stride;
  // Every cell that starts a pair with a piece to complete it, as far as the planes tell: the
  // hint-piece filter is left to the cell-by-cell test below, so this is never fewer cells than
  // the scan would answer from. Bits run in the scan's order, so the first cell that passes
  // the test is the scan's answer.
  Bits starts = 0;
  const Bits task = isTask ? pl.target : ~Bits(0);
  for (int k = 0; k < pl.kinds; ++k) {
    const Bits kind = pl.of[k];
    Bits movers[4];
    for (int d = 0; d < 4; ++d) movers[d] = kind & pl.movable & pl.free[d] & task;
    for (const PairPattern& p : kPairs) {
      const int second = p.dc * S + p.dr;
      Bits pairs = kind & pl.piece & Shift(kind, second);
      if (isLock) pairs &= pl.locked | Shift(pl.locked, second);
      if (!pairs) continue;
      Bits completed = 0;
      for (int i = 0; i < p.count; ++i) {
        const Candidate& m = p.movers[i];
        completed |= Shift(movers[DirectionIndex(m.d)], m.dc * S + m.dr);
      }
      starts |= pairs & completed;
    }
  }
  for (; starts; starts &= starts - 1) {
    const int bit = LowestBit(starts);
    if (auto m = MoveFrom(b, bit % S, bit / S, isLock, isTask, bBarrier)) return m;
  }
  return std::nullopt;
}

bool MoveSearch::HasReadyLine(const MoveBoard& b) {
  const MovePlanes& pl = b.Planes();
  if (!pl.ok) return HasReadyLineByScan(b);
  const int S = pl.stride;
  for (int k = 0; k < pl.kinds; ++k) {
    const Bits x = pl.of[k];
    const Bits above = Shift(x, 1), right = Shift(x, S);
    if ((x & right & Shift(x, 2 * S)) | (x & above & Shift(x, 2)) | (x & above & right))
      return true;
  }
  return false;
}

bool MoveSearch::HasReadyLineByScan(const MoveBoard& b) {
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r) {
      const int k = b.At(r, c).type;
      if (k == MoveCell::kNoMatch || k == MoveCell::kBlocked) continue;
      if (b.At(r, c + 1).type == k && b.At(r, c + 2).type == k) return true;
      if (b.At(r + 1, c).type == k && b.At(r + 2, c).type == k) return true;
      if (b.At(r + 1, c).type == k && b.At(r, c + 1).type == k) return true;
    }
  return false;
}

// ---- special-making moves ---------------------------------------------------------------------

std::optional<MoveMap> MoveSearch::FindSpecialMaking(const MoveBoard& b) {
  if (auto m = FindLineOfFive(b)) return m;
  if (auto m = FindT(b)) return m;
  if (auto m = FindL(b)) return m;
  if (auto m = FindColumnFour(b)) return m;
  return FindRowFour(b);
}

std::optional<MoveMap> MoveSearch::FindLineOfFive(const MoveBoard& b) {
  return ScanMovers(b, [&b](int x, int y) -> std::optional<MoveMap> {
    for (O d : {O::Left, O::Right, O::Down, O::Up}) {
      if (Blocked(b, x, y, d)) continue;
      if (auto m = LineOfFiveAt(b, x, y, d)) return m;
    }
    return std::nullopt;
  });
}

std::optional<MoveMap> MoveSearch::FindT(const MoveBoard& b) {
  return ScanMovers(b, [&b](int x, int y) { return EvaluateShapes(b, x, y, kT); });
}

std::optional<MoveMap> MoveSearch::FindL(const MoveBoard& b) {
  return ScanMovers(b, [&b](int x, int y) { return EvaluateShapes(b, x, y, kL); });
}

std::optional<MoveMap> MoveSearch::FindColumnFour(const MoveBoard& b) {
  return ScanMovers(b, [&b](int x, int y) { return EvaluateShapes(b, x, y, kColumnFour); });
}

std::optional<MoveMap> MoveSearch::FindRowFour(const MoveBoard& b) {
  return ScanMovers(b, [&b](int x, int y) { return EvaluateShapes(b, x, y, kRowFour); });
}

// ---- moves with specials --------------------------------------------------------------------

std::optional<MoveMap> MoveSearch::RoundSkill(const MoveBoard& b, int x, int y) {
  const MoveCell& self = b.At(x, y);
  if (!self.piece || self.skill <= 0) return std::nullopt;
  struct Side {
    int dr, dc;
    O d;
  };
  constexpr Side kSides[] = {{1, 0, O::Down}, {-1, 0, O::Up}, {0, -1, O::Right}, {0, 1, O::Left}};
  const Side* best = nullptr;
  int bestSkill = 0;
  for (const Side& s : kSides) {
    const int r = x + s.dr, c = y + s.dc;
    const MoveCell& n = b.At(r, c);
    if (!n.piece || !n.movable || Blocked(b, r, c, s.d)) continue;
    if (n.skill > bestSkill) best = &s, bestSkill = n.skill;
  }
  if (!best) return std::nullopt;
  return MoveMap{{Pos(x, y), O::NONE}, {Pos(x + best->dr, y + best->dc), best->d}};
}

std::optional<MoveMap> MoveSearch::FindSpecialPair(const MoveBoard& b) {
  std::optional<MoveMap> best;
  int bestWeight = 0;
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r) {
      const MoveCell& cell = b.At(r, c);
      if (!cell.piece || !cell.movable) continue;
      auto m = RoundSkill(b, r, c);
      if (!m) continue;
      const int w = Weight(b, *m);
      if (w > bestWeight) best = std::move(m), bestWeight = w;
    }
  if (bestWeight > 0) return best;
  return std::nullopt;
}

std::optional<MoveMap> MoveSearch::FindColourBombSwap(const MoveBoard& b) {
  constexpr int kColourBomb = int(SkillType::C_SKILL);
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r) {
      const MoveCell& cell = b.At(r, c);
      if (!cell.piece || !cell.movable || cell.skill != kColourBomb) continue;
      for (O d : {O::Right, O::Down, O::Left, O::Up}) {
        const auto [nr, nc] = Neighbour(r, c, d);
        const MoveCell& n = b.At(nr, nc);
        if (!n.piece || !n.ordinary || Blocked(b, r, c, d)) continue;
        return MoveMap{{Pos(r, c), d}, {Pos(nr, nc), O::NONE}};
      }
    }
  return std::nullopt;
}

std::optional<MoveMap> MoveSearch::FindSpecialRelease(const MoveBoard& b) {
  std::optional<MoveMap> best;
  int bestWeight = 0;
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r) {
      const MoveCell& p1 = b.At(r, c);
      if (!p1.piece) continue;
      const int k = p1.type;
      for (const PairPattern& p : kPairs) {
        const int r2 = r + p.dr, c2 = c + p.dc;
        if (!SameType(b.At(r2, c2).type, k)) continue;
        for (int i = 0; i < p.count; ++i) {
          const Candidate& m = p.movers[i];
          const int mr = r + m.dr, mc = c + m.dc;
          const MoveCell& mover = b.At(mr, mc);
          if (!SameType(mover.type, k) || !mover.movable || Blocked(b, mr, mc, m.d)) continue;
          const int w = p1.skill + b.At(r2, c2).skill + mover.skill;
          if (w <= bestWeight) continue;
          best = MoveMap{{Pos(r, c), O::NONE}, {Pos(r2, c2), O::NONE}, {Pos(mr, mc), m.d}};
          bestWeight = w;
        }
      }
    }
  return best;
}

bool MoveSearch::InLine(const MoveBoard& b, int r, int c) {
  const int k = b.At(r, c).type;
  if (k == MoveCell::kNoMatch || k == MoveCell::kBlocked) return false;
  auto same = [&](int rr, int cc) { return b.At(rr, cc).type == k; };
  auto run = [&](int dr, int dc) {
    int n = 0;
    for (int i = 1; i < 3 && same(r + dr * i, c + dc * i); ++i) ++n;
    return n;
  };
  return run(0, -1) + run(0, 1) >= 2 || run(-1, 0) + run(1, 0) >= 2;
}

std::vector<MoveSearch::Swap> MoveSearch::LegalSwaps(const MoveBoard& b) {
  std::vector<Swap> swaps;
  constexpr int kBomb = int(SkillType::C_SKILL);
  MoveBoard swapped = b;
  for (int c = 0; c < b.width(); ++c)
    for (int r = 0; r < b.height(); ++r)
      for (OrientationType d : {OrientationType::Up, OrientationType::Right}) {
        const MoveCell& a = b.At(r, c);
        if (!a.piece || !a.movable || Blocked(b, r, c, d)) continue;
        const auto [r2, c2] = Neighbour(r, c, d);
        const MoveCell& n = b.At(r2, c2);
        bool legal = (a.skill > 0 && n.skill > 0) || (a.skill == kBomb && n.ordinary) ||
                     (n.skill == kBomb && a.ordinary);
        if (!legal) {
          std::swap(swapped.Edit(r, c).type, swapped.Edit(r2, c2).type);
          legal = InLine(swapped, r, c) || InLine(swapped, r2, c2);
          std::swap(swapped.Edit(r, c).type, swapped.Edit(r2, c2).type);
        }
        if (legal) swaps.push_back(Swap{r, c, r2, c2});
      }
  return swaps;
}
