#pragma once
// The record of one buried piece: its "Ice" key, its anchor cell (the top-left cell of its
// block), the number of cells it covers, whether the block stands tall (direction 1) or lies
// wide, and its picture number ("resType").

#include <string>

#include "foundation/GameTypes.h"

struct IceCream {
  std::string Key;
  ::Position Position;
  int shape = 1;
  int direction = 0;
  int imgIndex = 0;
};
