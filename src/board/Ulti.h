#pragma once
// Small board helpers shared by gravity, refill and the pipes.

#include "engine/core/Math.h"

class Ulti {
 public:
  // The local position of cell [row, col] in the board container: (col x CandySzie,
  // row x CandySzie, 0). Rows outside the board (a refill piece waiting above it) are fine.
  static engine::Vector3 GetPositionByRowCol(int row, int col);
};
