// Chains: the walk from the start marker ("topQ") along the links' exits to the end marker
// ("topZ"), and the chain's removal once no chain cover ("bgdj1" .. "bgdj3") is left on it.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

struct Exit {
  int dr, dc;
};
// Rows count upwards, so the cell below has the lower row number.
constexpr Exit kBelow{-1, 0}, kAbove{1, 0}, kLeft{0, -1}, kRight{0, 1}, kNone{0, 0};

struct Link {
  const char* key;
  Exit first, second;
};
// Two-exit links first, then the one-exit links (second exit none).
constexpr Link kLinks[] = {
    {"bgs1", kBelow, kRight}, {"bgs2", kBelow, kLeft}, {"bgs3", kAbove, kRight},
    {"bgs4", kAbove, kLeft},  {"bgs9", kLeft, kRight}, {"bgs10", kAbove, kBelow},
    {"bgs5", kRight, kNone},  {"bgs6", kLeft, kNone},  {"bgs7", kAbove, kNone},
    {"bgs8", kBelow, kNone},
};

// Returns a pointer into the constant table, or null for a key that is no link; ChainCells then
// keeps that cell in its list but goes no further from it.
const Link* LinkOf(const std::string& key) {
  for (const Link& l : kLinks)
    if (key == l.key) return &l;
  return nullptr;
}

bool IsNone(const Exit& e) {
  return e.dr == 0 && e.dc == 0;
}

// The piece on the exit cell; null off the board or on an empty cell.
CandyObj* PieceThrough(const CandyObj& from, const Exit& e) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  // kNone has a zero offset, so without this test the lookup would return the starting piece as
  // its own neighbour.
  if (!spawner || IsNone(e)) return nullptr;
  return spawner->PieceAt(from.candy.Position.row() + e.dr, from.candy.Position.column() + e.dc);
}

std::string TopKey(int row, int col) {
  TopSpawner* tops = TopSpawner::spawn.get();
  return tops ? tops->TopKeyAt(row, col) : std::string();
}

std::pair<int, int> CellOf(const CandyObj& piece) {
  return {piece.candy.Position.row(), piece.candy.Position.column()};
}

bool IsEnd(const CandyObj* piece) {
  if (!piece) return false;
  const auto [r, c] = CellOf(*piece);
  return TopKey(r, c) == "topZ";
}

}  // namespace

// The list is both the result and the work queue: cells appended in the loop are visited later by
// the same loop, and `listed` keeps the walk from turning back. For example, bgs5 at (2, 3) adds
// (2, 4); a bgs9 there finds its left exit already listed and so adds (2, 5).
std::vector<std::pair<int, int>> RemoveControlle::ChainCells(int row, int col) {
  std::vector<std::pair<int, int>> list;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner || !spawner->PieceAt(row, col)) return list;
  list.emplace_back(row, col);
  auto listed = [&list](const CandyObj* p) {
    return std::find(list.begin(), list.end(), CellOf(*p)) != list.end();
  };
  // Goes by index because push_back may move the vector's storage, which would invalidate
  // iterators.
  for (size_t i = 0; i < list.size(); ++i) {
    CandyObj* piece = spawner->PieceAt(list[i].first, list[i].second);
    if (!piece) continue;
    const Link* link = LinkOf(piece->candy.Key);
    if (!link) continue;
    CandyObj* a = PieceThrough(*piece, link->first);
    if (IsNone(link->second)) {
      if (a && !listed(a)) list.push_back(CellOf(*a));
      continue;
    }
    CandyObj* b = PieceThrough(*piece, link->second);
    if (i == 0) {
      // Leave the start link away from an end marker beside it.
      if (!a) continue;
      if (IsEnd(a) && b && !listed(b)) list.push_back(CellOf(*b));
      if (IsEnd(b) && !listed(a)) list.push_back(CellOf(*a));
      continue;
    }
    if (a && !listed(a)) {
      list.push_back(CellOf(*a));
      // Stops before the link under the end marker is followed, which could lead on past the
      // chain.
      if (IsEnd(a)) break;
    } else if (b && !listed(b)) {
      list.push_back(CellOf(*b));
      if (IsEnd(b)) break;
    }
  }
  return list;
}

void RemoveControlle::CheckHuaSuo(int row, int col) {
  // The whole list is taken before the first Destroy, so the removal cannot alter the walk it
  // depends on.
  const std::vector<std::pair<int, int>> cells = ChainCells(row, col);
  if (cells.empty()) return;
  // This pass finishes before anything is removed: one cover left on the list keeps the whole
  // chain in place.
  for (const auto& [r, c] : cells) {
    const std::string key = TopKey(r, c);
    if (key == "bgdj1" || key == "bgdj2" || key == "bgdj3") return;
  }
  CandySpawner* spawner = CandySpawner::spawn.get();
  TopSpawner* tops = TopSpawner::spawn.get();
  for (const auto& [r, c] : cells) {
    if (CandyObj* piece = spawner ? spawner->PieceAt(r, c) : nullptr) piece->Destroy();
    const std::string key = TopKey(r, c);
    if (tops && (key == "topQ" || key == "topZ")) tops->TopObjArray.Set(r, c, nullptr);
  }
}
