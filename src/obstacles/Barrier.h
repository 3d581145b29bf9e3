#pragma once
// The record of one barrier: its "GameBarrier" key, its cell and the "type" of the key it was
// created with (which keeps choosing its break effect after it steps down a layer).

#include <string>

#include "foundation/GameTypes.h"

struct Barrier {
  std::string Key;
  ::Position Position;
  int Type = 0;
};
