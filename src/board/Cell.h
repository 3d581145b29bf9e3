#pragma once
// The record of one cell tile: its kind (a "GameSub" row key) and its place.

#include <string>

#include "foundation/GameTypes.h"

struct Cell {
  std::string Key;
  ::Position Position;
};
