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
  keyRules_.clear();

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
  const int width = b.width;
  const size_t cells = b.board.size();
  checked_.resize(cells);
  for (size_t i = 0; i < cells; ++i) checked_[i] = b.board[i].isCheck;
  if (floodStamp_.size() != cells) floodStamp_.assign(cells, floodGroup_);
  auto at = [width](int row, int col) { return size_t(row) * size_t(width) + size_t(col); };
  auto same = [&b](size_t i, int type) {
    return b.board[i].piece != nullptr && b.board[i].type == type;
  };
  // The cell lies on a line of three of its kind in the grid: a superset of the runs the
  // search counts, which also stop at empty cells and other kinds.
  auto onLine = [&](size_t i) {
    const int type = b.board[i].type;
    const int row = int(i / size_t(width)), col = int(i % size_t(width));
    int across = 0, down = 0;
    for (int c = col - 1; c >= 0 && across < 2 && same(at(row, c), type); --c) ++across;
    for (int c = col + 1; c < width && across < 2 && same(at(row, c), type); ++c) ++across;
    for (int r = row - 1; r >= 0 && down < 2 && same(at(r, col), type); --r) ++down;
    for (int r = row + 1; r < b.height && down < 2 && same(at(r, col), type); ++r) ++down;
    return across >= 2 || down >= 2;
  };
  // The pass's start pieces in scan order, each flooded as CheckCreateSkillAndRemove does.
  for (int col = 0; col < b.visibleWidth; ++col) {
    for (int row = 0; row < b.visibleHeight; ++row) {
      const size_t s = at(row, col);
      const PassCell& start = b.board[s];
      if (!start.piece || start.state != CandyState::NONE || checked_[s] || start.isProtect)
        continue;
      if (start.blockingTop || !RulesOf(start.piece->candy.Key).formsGroups) continue;
      if (++floodGroup_ == 0) {
        std::fill(floodStamp_.begin(), floodStamp_.end(), 0);
        floodGroup_ = 1;
      }
      floodCells_.clear();
      floodCells_.push_back(uint32_t(s));
      floodStamp_[s] = floodGroup_;
      for (size_t k = 0; k < floodCells_.size(); ++k) {
        const size_t m = floodCells_[k];
        const int type = b.board[m].type;
        const int mr = int(m / size_t(width)), mc = int(m % size_t(width));
        const int around[4][2] = {{mr - 1, mc}, {mr + 1, mc}, {mr, mc - 1}, {mr, mc + 1}};
        for (const auto& [r, c] : around) {
          if (r < 0 || c < 0 || r >= b.visibleHeight || c >= b.visibleWidth) continue;
          const size_t n = at(r, c);
          const PassCell& cell = b.board[n];
          if (!same(n, type) || !cell.hasCell || floodStamp_[n] == floodGroup_) continue;
          if (cell.state != CandyState::NONE || cell.blockingTop) continue;
          floodStamp_[n] = floodGroup_;
          floodCells_.push_back(uint32_t(n));
          checked_[n] = 1;
        }
      }
      if (floodCells_.size() < 3) continue;
      for (const uint32_t m : floodCells_)
        if (onLine(m)) return false;
    }
  }
  return true;
}

void RemoveControlle::Check() {
  if (isChange) return;
  // A pass reads only the board (PassCell) and the tables. When the last pass fired nothing,
  // destroyed nothing and only marked isCheck, the same board gives the same pass: its marks are
  // put back and the rest is skipped.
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
  bool mayFire = true, mayCollect = true;
  if (onlyChecks) {
    mayFire = mayCollect = false;
    const QuietPass& b = passScratch_;
    for (int col = 0; col < b.visibleWidth; ++col) {
      for (int row = 0; row < b.visibleHeight; ++row) {
        const PassCell& cell = b.board[size_t(row) * size_t(b.width) + size_t(col)];
        if (!cell.piece) continue;
        if (cell.state == CandyState::CHANGE || cell.state == CandyState::REMOVE) mayFire = true;
        if (cell.key.Is("DG")) mayCollect = true;
      }
    }
    for (size_t i = 0; i < b.board.size(); ++i)
      if (checked_[i] && !b.board[i].isCheck) b.board[i].piece->candy.isCheck = true;
  } else {
    ForEachPiece([this](CandyObj* piece) { CheckCreateSkillAndRemove(piece); });
  }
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
    quiet.checkedAfter.resize(quiet.board.size());
    if (onlyChecks) {
      std::copy(checked_.begin(), checked_.end(), quiet.checkedAfter.begin());
    } else {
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
         a.tops == b.tops && a.visibleHeight == b.visibleHeight &&
         a.visibleWidth == b.visibleWidth && a.height == b.height && a.width == b.width &&
         a.board.size() == b.board.size() &&
         std::memcmp(a.board.data(), b.board.data(), a.board.size() * sizeof(PassCell)) == 0;
}

void RemoveControlle::CheckObj(CandyObj* mObj) {
  if (DataManager::isPlayDebug || DataManager::isPanda) return;
  if (!mObj) return;
  keyRules_.clear();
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
