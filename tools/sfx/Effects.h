#pragma once
// The sound effects of the game, one recipe per sound key.

#include <string>
#include <vector>

#include "Synth.h"

namespace sfx {

struct Effect {
  std::string key;   // the sound key; its clip is "Audio/<key>"
  Buffer (*make)();  // renders the sound
  float peak;        // loudness (peak level) of the finished sound
};

inline constexpr int kEffectRate = 22050;

const std::vector<Effect>& Effects();

}  // namespace sfx
