// The move finder's view of the board: each question reads the visible board once into a
// MoveBoard picture (MoveSearch.h) and asks the pure searches. It reads the piece grid during
// play and the planned keys while a start board is planned (CandySpawner b_CandyObjArray);
// tops, walls and locks are read in both.
#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardTables.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GribSpawner.h"
#include "board/LineScan.h"
#include "foundation/ConfigTable.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "match/MoveSearch.h"
#include "match/RemoveControlle.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

// What the search reads of a piece key's "GameObj" row or a top key's "GameTop" row. The rows
// are read once per key and kept while the tables stay the same; a key without a row reads as
// a row of empty columns (BoardTables logs it once).
struct PieceKeyInfo {
  bool remove = false, move = false, hint = false, special100 = false;
  int type = 0;              // the planned kind: "type", 47 to 52 counting as 1 to 6
  bool typeOrdinary = true;  // "type" is not a kind 7 to 98 (planned boards)
};
struct TopKeyInfo {
  bool blocksLines = false, locks = false;
};

template <typename Info>
class KeyCache {
 public:
  template <typename Read>
  const Info& Get(const ConfigTable& table, const std::string& key, Read read) {
    if (&table != table_) entries_.clear(), table_ = &table;
    for (const auto& [k, info] : entries_)
      if (k.size() == key.size() && k[0] == key[0] && k == key) return info;
    if (key.empty()) {
      static const Info none{};
      return none;
    }
    entries_.emplace_back(key, read(key));
    return entries_.back().second;
  }

 private:
  const ConfigTable* table_ = nullptr;
  std::vector<std::pair<std::string, Info>> entries_;
};

const PieceKeyInfo& PieceInfo(const ConfigTable& table, const std::string& key) {
  static KeyCache<PieceKeyInfo> cache;
  return cache.Get(table, key, [&table](const std::string& k) {
    PieceKeyInfo info;
    if (!BoardTables::HasRow(table, k)) {
      BoardTables::Text(table, k, "type");  // logs the missing row once
      return info;
    }
    info.remove = BoardTables::Yes(table, k, "remove");
    info.move = BoardTables::Yes(table, k, "move");
    info.hint = BoardTables::Yes(table, k, "hintRemove");
    info.special100 = BoardTables::Text(table, k, "specialtype") == "100";
    const int t = BoardTables::Int(table, k, "type", 0);
    info.type = t >= 47 && t <= 52 ? t - 46 : t;
    info.typeOrdinary = t < 7 || t > 98;
    return info;
  });
}

const TopKeyInfo& TopInfo(const ConfigTable& table, const std::string& key) {
  static KeyCache<TopKeyInfo> cache;
  return cache.Get(table, key, [&table](const std::string& k) {
    TopKeyInfo info;
    info.blocksLines = LineScan::IsLineBlockingTopKey(k);
    info.locks = BoardTables::Yes(table, k, "shuffle");
    return info;
  });
}

// The kinds 1 to 6 that a goal still asks for, as bits.
unsigned TargetKinds() {
  unsigned bits = 0;
  if (PassLevel* rules = PassLevel::action.get())
    for (int t = 1; t <= 6; ++t)
      if (rules->isTargetCandy(t)) bits |= 1u << t;
  return bits;
}

// What one read of the board shares between its cells.
struct ReadContext {
  const CandySpawner* spawner;
  const GribSpawner* grib;
  const TopSpawner* tops;
  const ConfigTable& pieces;
  const ConfigTable& topTable;
  bool planning;
  unsigned targets;
};

// Reads one cell of the visible board into the picture's form (out is a cell of nothing).
void ReadCell(MoveCell& out, int r, int c, const ReadContext& ctx) {
  const CandySpawner* spawner = ctx.spawner;
  const GribSpawner* grib = ctx.grib;
  const bool planning = ctx.planning;
  const TopObj* top = ctx.tops ? ctx.tops->TopObjArray.at(r, c).get() : nullptr;
  const TopKeyInfo* topInfo = top ? &TopInfo(ctx.topTable, top->top.Key) : nullptr;
  if (top) {
    out.walls =
        uint8_t((top->top1 ? MoveCell::kWallUp : 0) | (top->top2 ? MoveCell::kWallDown : 0) |
                (top->top3 ? MoveCell::kWallLeft : 0) | (top->top4 ? MoveCell::kWallRight : 0));
    out.locked = topInfo->locks;
  }
  if (!spawner) return;
  const std::string* key = nullptr;
  const CandyObj* piece = nullptr;
  if (planning) {
    const std::string& planned = spawner->_CandyObjArray.at(r, c);
    // Without a cell grid (boards of tools and tests) every cell of the plan exists. A piece
    // in play stands on a cell by construction.
    if (planned.empty() || (grib && !grib->CellObjArray.at(r, c).get())) return;
    key = &planned;
  } else {
    piece = spawner->CandyObjArray.at(r, c).get();
    if (!piece) return;
    key = &piece->candy.Key;
  }
  const PieceKeyInfo& info = PieceInfo(ctx.pieces, *key);
  out.piece = true;
  out.movable = info.move && !out.locked;
  out.hintPiece = info.hint;
  out.special100 = info.special100;
  if (planning) {
    out.ordinary = info.typeOrdinary;
    if (info.remove) out.type = info.type;
  } else {
    const int kind = piece->candy.CandyType;
    out.ordinary = kind <= 6 || kind > 98;
    out.skill = int(piece->candy.skillType);
    out.target = kind >= 1 && kind <= 6 && (ctx.targets & (1u << kind));
    if (info.remove) out.type = kind;
  }
  if (topInfo && topInfo->blocksLines) out.type = MoveCell::kBlocked;
}

}  // namespace

bool RemoveControlle::ReadMoveBoard(MoveBoard& out) {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  out.Reset(size.height, size.width);
  const CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  const bool planning = spawner->b_CandyObjArray;
  if (planning ? spawner->_CandyObjArray.empty() : spawner->CandyObjArray.empty()) return false;
  const GribSpawner* grib = GribSpawner::spawn.get();
  const TopSpawner* tops = TopSpawner::spawn.get();
  // Grids smaller than the visible size (a broken level) are read as far as they reach.
  const int gh = planning ? spawner->_CandyObjArray.height() : spawner->CandyObjArray.height();
  const int gw = planning ? spawner->_CandyObjArray.width() : spawner->CandyObjArray.width();
  const bool topsFit =
      tops && tops->TopObjArray.height() >= size.height && tops->TopObjArray.width() >= size.width;
  if (grib &&
      (grib->CellObjArray.height() < size.height || grib->CellObjArray.width() < size.width))
    grib = nullptr;
  const ReadContext ctx{spawner,
                        grib,
                        topsFit ? tops : nullptr,
                        BoardTables::GameObj(),
                        BoardTables::GameTop(),
                        planning,
                        planning ? 0u : TargetKinds()};
  const int h = std::min(size.height, gh), w = std::min(size.width, gw);
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) ReadCell(out.Edit(r, c), r, c, ctx);
  return true;
}

bool RemoveControlle::RefreshMoveBoard() {
  const CandySpawner* spawner = CandySpawner::spawn.get();
  // A planned board changes wholesale between calls: it is read afresh.
  if (!spawner || spawner->b_CandyObjArray || spawner->CandyObjArray.empty()) {
    kept_.valid = false;
    ++boardEdits_;
    return ReadMoveBoard(board_);
  }
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  const TopSpawner* tops = TopSpawner::spawn.get();
  const bool topsFit =
      tops && tops->TopObjArray.height() >= size.height && tops->TopObjArray.width() >= size.width;
  const ReadContext ctx{spawner,
                        nullptr,
                        topsFit ? tops : nullptr,
                        BoardTables::GameObj(),
                        BoardTables::GameTop(),
                        false,
                        TargetKinds()};
  const int h = std::min(size.height, spawner->CandyObjArray.height());
  const int w = std::min(size.width, spawner->CandyObjArray.width());
  const bool whole = !kept_.valid || kept_.height != size.height || kept_.width != size.width ||
                     kept_.readHeight != h || kept_.readWidth != w || kept_.topsFit != topsFit ||
                     kept_.targets != ctx.targets || kept_.pieceTable != &ctx.pieces ||
                     kept_.topTable != &ctx.topTable;
  if (whole) {
    ++boardEdits_;
    board_.Reset(size.height, size.width);
    sources_.assign(size_t(h) * size_t(w), CellSource{});
    kept_ = {true, size.height, size.width, h, w, topsFit, ctx.targets, &ctx.pieces, &ctx.topTable};
  }
  // A cell's picture depends on nothing but these: the piece's key, kind and special, and the
  // top's key and walls (which object holds them does not matter).
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      const CandyObj* piece = spawner->CandyObjArray.at(r, c).get();
      const TopObj* top = topsFit ? tops->TopObjArray.at(r, c).get() : nullptr;
      const uint8_t walls =
          top ? uint8_t(top->top1 | top->top2 << 1 | top->top3 << 2 | top->top4 << 3) : 0;
      CellSource& src = sources_[size_t(r) * size_t(w) + size_t(c)];
      if (!whole && src.hasPiece == (piece != nullptr) && src.hasTop == (top != nullptr) &&
          (!piece || (src.kind == piece->candy.CandyType &&
                      src.skill == int(piece->candy.skillType) && src.key.Is(piece->candy.Key))) &&
          (!top || (src.walls == walls && src.topKey.Is(top->top.Key))))
        continue;
      ++boardEdits_;
      MoveCell& cell = board_.Edit(r, c);
      cell = MoveCell{};
      ReadCell(cell, r, c, ctx);
      src.hasPiece = piece != nullptr;
      src.hasTop = top != nullptr;
      if (piece) {
        src.kind = piece->candy.CandyType;
        src.skill = int(piece->candy.skillType);
        src.key.Set(piece->candy.Key);
      }
      if (top) {
        src.walls = walls;
        src.topKey.Set(top->top.Key);
      }
    }
  return true;
}

MoveCell RemoveControlle::ReadMoveCell(int x, int y) {
  MoveBoard board;
  ReadMoveBoard(board);
  return board.At(x, y);
}

std::optional<MoveMap> RemoveControlle::CheckStalemate(bool isLock, bool isTask, bool bBarrier) {
  if (PassLevel::isWinFlag) return MoveMap{{Position(0, 0), OrientationType::NONE}};
  if (!RefreshMoveBoard()) return std::nullopt;
  return MoveSearch::FindMove(board_, isLock, isTask, bBarrier);
}

bool RemoveControlle::CheckThreeRemove() {
  if (!RefreshMoveBoard()) return false;
  return MoveSearch::HasReadyLine(board_);
}

int RemoveControlle::GetCandyType(int x, int y) {
  return ReadMoveCell(x, y).type;
}

bool RemoveControlle::isLockMove(int x, int y) {
  return !ReadMoveCell(x, y).movable;
}

bool RemoveControlle::CheckOrientationMove(int x, int y, OrientationType t) {
  RefreshMoveBoard();
  return MoveSearch::Blocked(board_, x, y, t);
}

Position RemoveControlle::GetOrientationTypePos(int x, int y, OrientationType t) {
  if (t == OrientationType::NONE) return Position(100, 100);
  const auto [r, c] = MoveSearch::Neighbour(x, y, t);
  return Position(float(r), float(c));
}

int RemoveControlle::CheckSkill(Position pos) {
  return ReadMoveCell(pos.row(), pos.column()).skill;
}

std::optional<MoveMap> RemoveControlle::CheckStalemateTipCreateSkill_Precedence() {
  if (!RefreshMoveBoard()) return std::nullopt;
  return MoveSearch::FindSpecialMaking(board_);
}

std::optional<MoveMap> RemoveControlle::CheckStalemateTipSkillToSkill_Precedence() {
  if (!RefreshMoveBoard()) return std::nullopt;
  return MoveSearch::FindSpecialPair(board_);
}

std::optional<MoveMap> RemoveControlle::CheckSkillForCai() {
  if (!RefreshMoveBoard()) return std::nullopt;
  return MoveSearch::FindColourBombSwap(board_);
}

std::optional<MoveMap> RemoveControlle::CheckStalemateTipReleaseSkill_Precedence() {
  if (!RefreshMoveBoard()) return std::nullopt;
  auto m = MoveSearch::FindSpecialRelease(board_);
  if (m && m->empty()) return std::nullopt;
  return m;
}
