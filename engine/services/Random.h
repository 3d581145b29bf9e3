#pragma once
// The shared random source of the game. Deterministic for a seed on every machine: the raw
// numbers come from std::mt19937 (fully defined by the C++ standard) and the mapping to ranges is
// our own (the standard distributions are implementation-defined), so a seed plus an input
// script replays a run exactly. Seeded from the clock at first use unless Seed was called.

#include <cstdint>

namespace engine {

class Random {
 public:
  // Restarts the sequence.
  static void Seed(uint32_t seed);
  // The seed of the current sequence (the clock-derived one when nobody seeded).
  static uint32_t CurrentSeed();

  // Uniform integer in [minInclusive, maxExclusive); minInclusive when max <= min.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in the closed range between min and max (either order); min when equal.
  static float Range(float min, float max);
  // Uniform float in [0, 1], both ends included.
  static float Value();
  // The next raw 32-bit number of the sequence.
  static uint32_t NextUInt();
};

}  // namespace engine
