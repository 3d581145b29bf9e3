#include "board/Ulti.h"

#include "foundation/DataManager.h"

engine::Vector3 Ulti::GetPositionByRowCol(int row, int col) {
  return {float(col) * DataManager::CandySzie, float(row) * DataManager::CandySzie, 0};
}
