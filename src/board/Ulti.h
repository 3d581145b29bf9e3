#pragma once
// Small board helpers shared by gravity, refill and the pipes.

#include <vector>

#include "engine/core/Math.h"

class CandyObj;

class Ulti {
 public:
  // The local position of cell [row, col] in the board container: (col x CandySzie,
  // row x CandySzie, 0). Rows outside the board (a refill piece waiting above it) are fine.
  static engine::Vector3 GetPositionByRowCol(int row, int col);
  // The entries of l1 in reverse order, then `bonus` when given, then the entries of l2 in
  // order: the two halves of a line scan joined through its middle piece.
  static std::vector<CandyObj*> ListPlus(const std::vector<CandyObj*>& l1,
                                         const std::vector<CandyObj*>& l2, CandyObj* bonus);
};
