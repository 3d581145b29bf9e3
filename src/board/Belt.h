#pragma once
// The record of one transfer cell (belt or pipe): its "GameTransfer" key and its place.

#include <string>

#include "foundation/GameTypes.h"

struct Belt {
  std::string Key;
  ::Position Position;
};
