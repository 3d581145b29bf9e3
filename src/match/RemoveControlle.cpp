#include "match/RemoveControlle.h"

#include "level/LevelManager.h"
#include "level/PassLevel.h"

void RemoveControlle::CheckRemove() {}

void RemoveControlle::_CheckRemove() {}

void RemoveControlle::Check() {
  if (isChange) return;
}

void RemoveControlle::CheckObj(CandyObj* /*obj*/) {}

void RemoveControlle::CheckStalemateGoIEnumerator(bool /*bshuffle*/) {}

bool RemoveControlle::CheckThreeRemove() {
  return false;
}

bool RemoveControlle::isLockMove(int x, int y) {
  const LevelManager::Size size = LevelManager::Instance().GribVisibleSize;
  return x < 0 || y < 0 || x >= size.height || y >= size.width;
}

void RemoveControlle::_checkAction() {}

void RemoveControlle::CheckCandyGroundRemove(CandyObj* /*obj*/) {}

engine::Routine RemoveControlle::checkAddDangao() {
  co_return;
}
