#include "match/RemoveControlle.h"

#include <string>

#include "board/BoardGrid.h"
#include "board/CandyObj.h"
#include "board/CandySpawner.h"
#include "board/GameLogic.h"
#include "board/GribSpawner.h"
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

void RemoveControlle::Check() {
  if (isChange) return;
  // Every group is marked before any piece is fired, so all marks of a pass see one board.
  ForEachPiece([this](CandyObj* piece) { CheckCreateSkillAndRemove(piece); });
  const bool acted = FireAll();
  ForEachPiece([](CandyObj* piece) { CandyObj::shouji(piece); });
  if (SoundController* sound = SoundController::Sound.get()) sound->playRemove(acted);
  ClearTopPassFlags();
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

