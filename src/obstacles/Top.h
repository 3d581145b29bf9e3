#pragma once
// The record of one top: its "GameTop" key and the cell it stands on.

#include <string>

#include "foundation/GameTypes.h"

struct Top {
  std::string Key;
  ::Position Position;  // x row, y column; rewritten when the top rides a belt
};
