#include "match/RemoveControlle.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
#include "board/LineScan.h"
#include "foundation/ConfigTable.h"
#include "foundation/DataManager.h"
#include "foundation/SoundController.h"
#include "level/LevelManager.h"
#include "level/PassLevel.h"
#include "obstacles/TopObj.h"
#include "obstacles/TopSpawner.h"

namespace {

LevelManager::Size BoardSize() {
  return LevelManager::Instance().GribVisibleSize;
}

// Calls f(piece) for every piece of the visible board in scan order: columns left to right,
// rows bottom to top. Each slot is read when it is reached, so a firing that replaces a piece
// further on is seen.
template <typename F>
void ForEachPiece(F&& f) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return;
  const BoardGrid<engine::Ref<CandyObj>>& grid = spawner->CandyObjArray;
  const LevelManager::Size size = BoardSize();
  for (int col = 0; col < size.width; ++col)
    for (int row = 0; row < size.height; ++row)
      if (CandyObj* piece = grid.Get(row, col).get()) f(piece);
}

// The same for every top.
template <typename F>
void ForEachTop(F&& f) {
  TopSpawner* tops = TopSpawner::spawn.get();
  if (!tops) return;
  const LevelManager::Size size = BoardSize();
  for (int col = 0; col < size.width; ++col)
    for (int row = 0; row < size.height; ++row)
      if (TopObj* top = tops->TopObjArray.Get(row, col).get()) f(top, row, col);
}

// A flea jumps from the top or lands on it.
bool TopIsBusy(const TopObj* top) {
  return top->isJump || top->LockTop;
}

bool OnBoard(int x, int y) {
  const LevelManager::Size size = BoardSize();
  return x >= 0 && y >= 0 && x < size.height && y < size.width;
}

bool HasCellObject(int x, int y) {
  GribSpawner* grib = GribSpawner::spawn.get();
  return grib && grib->CellAt(x, y) != nullptr;
}

}  // namespace

// ---- the removal step ---------------------------------------------------------------------

void RemoveControlle::CheckRemove() {
  _CheckRemove();
}

void RemoveControlle::_CheckRemove() {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner || spawner->CandyObjArray.empty()) return;
  GameLogic* logic = GameLogic::action.get();

  // Settle scan: always the whole board.
  bool settled = true;
  bool busyTop = false;
  TopSpawner* tops = TopSpawner::spawn.get();
  const LevelManager::Size size = BoardSize();
  for (int col = 0; col < size.width; ++col) {
    for (int row = 0; row < size.height; ++row) {
      if (CandyObj* piece = spawner->CandyObjArray.Get(row, col).get(); piece && piece->IsBusy()) {
        if (logic) logic->isTouch = false;
        piece->NowHideTips();
        settled = false;
      }
      if (TopObj* top = tops ? tops->TopObjArray.Get(row, col).get() : nullptr;
          top && TopIsBusy(top)) {
        if (logic) logic->isTouch = false;
        busyTop = true;
      }
    }
  }
  // A busy top holds everything, isCheck and isProtect included, until it is quiet.
  if (busyTop) return;

  ForEachPiece([](CandyObj* piece) { piece->candy.isCheck = false; });
  if (logic) logic->isTouch = true;
  if (!isChange) Check();
  if ((!logic || logic->isTouch) && settled && !isChange) CheckStalemateGoIEnumerator(true);
  ForEachTop([this](TopObj* top, int row, int col) {
    if (top->top.Key == "topQ") CheckHuaSuo(row, col);
  });
  ForEachPiece([](CandyObj* piece) { piece->candy.isProtect = false; });
}

bool RemoveControlle::ReadPassBoard(QuietPass& out) {
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner || spawner->b_CandyObjArray) return false;
  GribSpawner* grib = GribSpawner::spawn.get();
  TopSpawner* tops = TopSpawner::spawn.get();
  const BoardGrid<engine::Ref<CandyObj>>& pieces = spawner->CandyObjArray;
  const LevelManager::Size size = BoardSize();
  out.pieces = &pieces;
  out.cells = grib ? &grib->CellObjArray : nullptr;
  out.tops = tops ? &tops->TopObjArray : nullptr;
  FollowRulesTable();
  out.rules = rulesGeneration_;
  out.visibleHeight = size.height;
  out.visibleWidth = size.width;
  // Every cell a search may look at: the visible board and each grid's own extent.
  int height = std::max(size.height, pieces.height());
  int width = std::max(size.width, pieces.width());
  if (grib) {
    height = std::max(height, grib->CellObjArray.height());
    width = std::max(width, grib->CellObjArray.width());
  }
  if (tops) {
    height = std::max(height, tops->TopObjArray.height());
    width = std::max(width, tops->TopObjArray.width());
  }
  out.height = std::max(height, 0);
  out.width = std::max(width, 0);
  out.board.resize(size_t(out.height) * size_t(out.width));
  out.longKey = false;
  out.misplaced = false;
  std::memset(static_cast<void*>(out.board.data()), 0, out.board.size() * sizeof(PassCell));
  size_t i = 0;
  for (int row = 0; row < out.height; ++row) {
    for (int col = 0; col < out.width; ++col, ++i) {
      PassCell& cell = out.board[i];
      CandyObj* piece = pieces.Get(row, col).get();
      cell.piece = piece;
      cell.hasCell = grib && grib->CellObjArray.Get(row, col).get() != nullptr;
      const TopObj* top = tops ? tops->TopObjArray.Get(row, col).get() : nullptr;
      cell.blockingTop = top && LineScan::IsLineBlockingTopKey(top->top.Key);
      if (!piece) continue;
      const Candy& c = piece->candy;
      cell.key.Set(c.Key);
      if (cell.key.size == 0xff) out.longKey = true;
      cell.type = c.CandyType;
      cell.row = c.Position.row();
      cell.col = c.Position.column();
      cell.state = c.State;
      cell.skill = c.skillType;
      cell.isCheck = c.isCheck;
      cell.isProtect = c.isProtect;
      cell.isChangeC = c.isChangeC;
      if (c.Position.x != float(row) || c.Position.y != float(col)) out.misplaced = true;
    }
  }
  return true;
}

bool RemoveControlle::MarksOnlyChecks(const QuietPass& b) {
  if (b.misplaced) return false;
  const int width = b.width, height = b.visibleHeight, across = b.visibleWidth + 2;
  const size_t padded = size_t(across) * size_t(height + 2);
  auto inner = [across](int row, int col) {
    return size_t(row + 1) * size_t(across) + size_t(col + 1);
  };
  // The visible board framed by cells nothing joins: where a group may take a piece in (at rest,
  // on a cell, under no blocking top), the piece's kind; elsewhere a value no kind has.
  constexpr int64_t kNoJoin = INT64_MIN;
  joinKind_.assign(padded, kNoJoin);
  checked_.assign(padded, 0);
  if (floodStamp_.size() != padded) floodStamp_.assign(padded, floodGroup_);
  passMayFire_ = passMayCollect_ = false;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < b.visibleWidth; ++col) {
      const PassCell& cell = b.board[size_t(row) * size_t(width) + size_t(col)];
      if (!cell.piece) continue;
      const size_t at = inner(row, col);
      checked_[at] = cell.isCheck;
      if (cell.hasCell && cell.state == CandyState::NONE && !cell.blockingTop)
        joinKind_[at] = cell.type;
      if (cell.state == CandyState::CHANGE || cell.state == CandyState::REMOVE) passMayFire_ = true;
      if (cell.key.Is("DG")) passMayCollect_ = true;
    }
  }
  // The cell lies on a line of three of its kind in the grid: a superset of the runs the
  // search counts, which also stop at empty cells and other kinds.
  auto same = [&b](size_t i, int type) {
    return b.board[i].piece != nullptr && b.board[i].type == type;
  };
  auto onLine = [&](int row, int col) {
    const size_t i = size_t(row) * size_t(width) + size_t(col);
    const int type = b.board[i].type;
    int inRow = 0, inCol = 0;
    for (int c = col - 1; c >= 0 && inRow < 2 && same(i - size_t(col - c), type); --c) ++inRow;
    for (int c = col + 1; c < width && inRow < 2 && same(i + size_t(c - col), type); ++c) ++inRow;
    for (int r = row - 1; r >= 0 && inCol < 2 && same(i - size_t(row - r) * size_t(width), type);
         --r)
      ++inCol;
    for (int r = row + 1;
         r < b.height && inCol < 2 && same(i + size_t(r - row) * size_t(width), type); ++r)
      ++inCol;
    return inRow >= 2 || inCol >= 2;
  };
  // The pass's start pieces in scan order, each flooded as CheckCreateSkillAndRemove does:
  // below, above, left, right.
  const ptrdiff_t around[4] = {-across, across, -1, 1};
  for (int col = 0; col < b.visibleWidth; ++col) {
    for (int row = 0; row < height; ++row) {
      const PassCell& start = b.board[size_t(row) * size_t(width) + size_t(col)];
      const size_t s = inner(row, col);
      if (!start.piece || start.state != CandyState::NONE || checked_[s] || start.isProtect)
        continue;
      if (start.blockingTop || !RulesOf(start.key, start.piece->candy.Key).formsGroups) continue;
      if (++floodGroup_ == 0) {
        std::fill(floodStamp_.begin(), floodStamp_.end(), 0);
        floodGroup_ = 1;
      }
      const int64_t type = start.type;  // every member is of the start's kind
      floodCells_.clear();
      floodCells_.push_back(uint32_t(s));
      floodStamp_[s] = floodGroup_;
      for (size_t k = 0; k < floodCells_.size(); ++k) {
        for (const ptrdiff_t step : around) {
          const size_t n = size_t(ptrdiff_t(floodCells_[k]) + step);
          if (joinKind_[n] != type || floodStamp_[n] == floodGroup_) continue;
          floodStamp_[n] = floodGroup_;
          floodCells_.push_back(uint32_t(n));
          checked_[n] = 1;
        }
      }
      if (floodCells_.size() < 3) continue;
      for (const uint32_t m : floodCells_)
        if (onLine(int(m / uint32_t(across)) - 1, int(m % uint32_t(across)) - 1)) return false;
    }
  }
  return true;
}

void RemoveControlle::ApplyPassChecks(QuietPass& b) {
  const int across = b.visibleWidth + 2;
  b.checkedAfter.resize(b.board.size());
  for (size_t i = 0; i < b.board.size(); ++i) b.checkedAfter[i] = b.board[i].isCheck;
  for (int row = 0; row < b.visibleHeight; ++row) {
    for (int col = 0; col < b.visibleWidth; ++col) {
      const size_t i = size_t(row) * size_t(b.width) + size_t(col);
      if (!checked_[size_t(row + 1) * size_t(across) + size_t(col + 1)]) continue;
      b.checkedAfter[i] = 1;
      if (!b.board[i].isCheck) b.board[i].piece->candy.isCheck = true;
    }
  }
}

void RemoveControlle::Check() {
  if (isChange) return;
  // A pass reads only the board (PassCell) and the piece table's key rules. When the last pass
  // fired nothing, destroyed nothing and only marked isCheck, the same board under the same
  // table gives the same pass: its marks are put back and the rest is skipped.
  const bool readable = ReadPassBoard(passScratch_);
  for (int slot = 0; readable && slot < 2; ++slot) {
    const QuietPass& quiet = quiet_[slot];
    if (!SameBoard(quiet, passScratch_)) continue;
    // The same board: the same pieces on the same cells.
    for (size_t i = 0; i < quiet.board.size(); ++i)
      if (CandyObj* piece = quiet.board[i].piece) piece->candy.isCheck = quiet.checkedAfter[i] != 0;
    quietNext_ = 1 - slot;
    if (SoundController* sound = SoundController::Sound.get()) sound->playRemove(false);
    ClearTopPassFlags();
    return;
  }

  // Every group is marked before any piece is fired, so all marks of a pass see one board.
  // Most passes find no line at all: played on the board as read, they only set isCheck marks,
  // and then nothing fires unless a piece was marked before the pass, and no cake is collected
  // unless a cake stands on the board.
  const bool onlyChecks = readable && MarksOnlyChecks(passScratch_);
  const bool mayFire = !onlyChecks || passMayFire_;
  const bool mayCollect = !onlyChecks || passMayCollect_;
  if (onlyChecks)
    ApplyPassChecks(passScratch_);
  else
    ForEachPiece([this](CandyObj* piece) { CheckCreateSkillAndRemove(piece); });
  const bool acted = mayFire && FireAll();
  bool cake = false;
  if (acted || mayCollect) {
    ForEachPiece([&cake](CandyObj* piece) {
      if (piece->candy.Key == "DG") cake = true;
      CandyObj::shouji(piece);
    });
  }
  if (SoundController* sound = SoundController::Sound.get()) sound->playRemove(acted);
  ClearTopPassFlags();

  // Nothing fired and no cake could be collected: the board is as it was read, but for the
  // isCheck marks the search set.
  if (readable && !acted && !cake) {
    QuietPass& quiet = quiet_[quietNext_];
    quietNext_ = 1 - quietNext_;
    std::swap(quiet, passScratch_);
    if (!onlyChecks) {  // else ApplyPassChecks left them
      quiet.checkedAfter.resize(quiet.board.size());
      for (size_t i = 0; i < quiet.board.size(); ++i) {
        const CandyObj* piece = quiet.board[i].piece;
        quiet.checkedAfter[i] = piece && piece->candy.isCheck;
      }
    }
    quiet.valid = true;
  }
}

bool RemoveControlle::SameBoard(const QuietPass& a, const QuietPass& b) {
  return a.valid && !a.longKey && !b.longKey && a.pieces == b.pieces && a.cells == b.cells &&
         a.tops == b.tops && a.rules == b.rules && a.visibleHeight == b.visibleHeight &&
         a.visibleWidth == b.visibleWidth && a.height == b.height && a.width == b.width &&
         a.board.size() == b.board.size() &&
         std::memcmp(a.board.data(), b.board.data(), a.board.size() * sizeof(PassCell)) == 0;
}

void RemoveControlle::CheckObj(CandyObj* mObj) {
  if (DataManager::isPlayDebug || DataManager::isPanda) return;
  if (!mObj) return;
  mObj->candy.State = CandyState::NONE;
  mObj->candy.isCheck = false;
  CheckCreateSkillAndRemove(mObj);
  FireAll();  // the swap's own groups raise no combo level
  ClearTopPassFlags();
}

bool RemoveControlle::FireAll() {
  bool acted = false;
  ForEachPiece([&acted](CandyObj* piece) { acted = Remove(piece) || acted; });
  return acted;
}

void RemoveControlle::ClearTopPassFlags() {
  ForEachTop([](TopObj* top, int, int) {
    top->isRemoveSZ = false;
    top->isRemoveSZ2 = false;
    top->isRemoveSZ3 = false;
    top->isRemoveSZ4 = false;
    top->isRemoveSZ5 = false;
    top->xzlock = false;
  });
}

bool RemoveControlle::Remove(CandyObj* mObj) {
  if (!mObj) return false;
  switch (mObj->candy.State) {
    case CandyState::CHANGE: {
      mObj->isFly = false;
      const SkillType skill = mObj->candy.skillType;
      if (skill == SkillType::C_SKILL)
        DataManager::Instance().SetChallenge("createcai", 1, false, 0);
      mObj->ChangeToSkill(skill, true, false, true);
      return true;
    }
    case CandyState::REMOVE:
      mObj->Destroy();
      return true;
    default:
      return false;
  }
}

// ---- grid queries -------------------------------------------------------------------------

bool RemoveControlle::CheckCandyNull(int x, int y, bool isCandy) {
  if (!OnBoard(x, y) || !HasCellObject(x, y)) return false;
  CandySpawner* spawner = CandySpawner::spawn.get();
  if (!spawner) return false;
  if (spawner->b_CandyObjArray) {
    if (spawner->_CandyObjArray.empty()) return false;
    const std::string key = spawner->_CandyObjArray.Get(x, y);
    if (key.empty()) return false;
    if (!isCandy) return true;
    const ConfigTable::Row* row = DataManager::Instance().dDataGameObj.Find(key);
    const std::string* type = row ? row->Find("type") : nullptr;
    if (!type) return true;
    try {
      const int t = ConfigTable::ToInt(*type);
      return t < 7 || t > 98;
    } catch (const std::exception&) {
      return true;
    }
  }
  CandyObj* piece = spawner->CandyObjArray.Get(x, y).get();
  if (!piece) return false;
  return !isCandy || piece->candy.CandyType <= 6 || piece->candy.CandyType > 98;
}

bool RemoveControlle::CheckTopNull(int x, int y, bool /*isCandy*/) {
  if (!OnBoard(x, y) || !HasCellObject(x, y)) return false;
  TopSpawner* tops = TopSpawner::spawn.get();
  return tops && tops->TopAt(x, y) != nullptr;
}
