#include "board/DropController.h"

void DropController::DropAndSpawn() {
  _DropAndSpawn();
}

void DropController::_DropAndSpawn() {}

void DropController::Drop(int) {}

void DropController::fallExistingByCol(int, int) {}

void DropController::DropFunctionMerge(int) {}

bool DropController::isNullGrid(int, int) const {
  return false;
}
