#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>

#include "engine/services/Clock.h"

namespace engine {
namespace {

struct RandomState {
  std::mutex mutex;
  bool seeded = false;
  uint32_t seed = 0;
  std::mt19937 engine;
};

RandomState& state() {
  static RandomState s;
  return s;
}

// Mixes the clock into a seed (splitmix64 finaliser), so two starts a millisecond apart differ.
uint32_t SeedFromClock() {
  uint64_t z = static_cast<uint64_t>(Clock::NowUnixMicros()) ^
               (static_cast<uint64_t>(Clock::MonotonicMicros()) << 32);
  z += 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  z ^= z >> 31;
  return static_cast<uint32_t>(z ^ (z >> 32));
}

uint32_t NextLocked(RandomState& s) {
  if (!s.seeded) {
    s.seed = SeedFromClock();
    s.engine.seed(s.seed);
    s.seeded = true;
  }
  return static_cast<uint32_t>(s.engine());
}

}  // namespace

void Random::Seed(uint32_t seed) {
  RandomState& s = state();
  std::lock_guard lock(s.mutex);
  s.seed = seed;
  s.engine.seed(seed);
  s.seeded = true;
}

uint32_t Random::CurrentSeed() {
  RandomState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.seeded) {
    s.seed = SeedFromClock();
    s.engine.seed(s.seed);
    s.seeded = true;
  }
  return s.seed;
}

uint32_t Random::NextUInt() {
  RandomState& s = state();
  std::lock_guard lock(s.mutex);
  return NextLocked(s);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Span up to 2^32 - 1. Multiply-shift with rejection of the biased low zone (Lemire): exact
  // uniformity, one draw almost always, same result on every machine.
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) -
                                              static_cast<int64_t>(minInclusive));
  RandomState& s = state();
  std::lock_guard lock(s.mutex);
  uint64_t m = static_cast<uint64_t>(NextLocked(s)) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextLocked(s)) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1: every value k / (2^24 - 1) for k in 0 .. 2^24 - 1, so 0 and 1
  // are both reachable. One correctly rounded IEEE division: identical everywhere.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  if (min == max) return min;
  const float v = Value();
  if (v <= 0.0f) return min;
  if (v >= 1.0f) return max;
  // min + (max - min) * v in double with one explicit fused step, so no compiler contraction or
  // excess precision changes the rounding between machines; clamped to the closed range.
  const double d = std::fma(static_cast<double>(max) - static_cast<double>(min),
                            static_cast<double>(v), static_cast<double>(min));
  const float r = static_cast<float>(d);
  return std::clamp(r, std::min(min, max), std::max(min, max));
}

}  // namespace engine
