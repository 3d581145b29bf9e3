#pragma once
// The particle systems' generator: the very sequence of std::mt19937 for a seed, made lazily.
// A system draws a few dozen numbers after each start, and std::mt19937 pays for its whole
// state on every seeding (624 words) and again on its first draw (the twist of all 624). The
// first 227 numbers of a seeding depend only on words i, i + 1 and i + 397 of the seeded state,
// so they are made one by one here, with the state seeded only as far as they reach; a draw
// beyond them hands over to a real std::mt19937 brought to the same place.

#include <array>
#include <cstdint>
#include <memory>
#include <random>

namespace engine {

class ParticleRandom {
 public:
  explicit ParticleRandom(uint32_t seed = std::mt19937::default_seed) { Seed(seed); }

  void Seed(uint32_t seed) {
    seed_ = seed;
    state_[0] = seed;
    seeded_ = 1;
    drawn_ = 0;
    full_.reset();
  }

  uint32_t operator()() {
    if (full_) return uint32_t((*full_)());
    if (drawn_ >= kLazy) {
      full_ = std::make_unique<std::mt19937>(seed_);
      full_->discard(drawn_);
      return uint32_t((*full_)());
    }
    const int i = drawn_++;
    SeedUpTo(i + kShift);
    uint32_t y = (state_[size_t(i)] & 0x80000000u) | (state_[size_t(i) + 1] & 0x7fffffffu);
    y = state_[size_t(i + kShift)] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }

 private:
  static constexpr int kWords = 624, kShift = 397, kLazy = kWords - kShift;  // 227

  void SeedUpTo(int last) {
    for (; seeded_ <= last; ++seeded_) {
      const uint32_t prev = state_[size_t(seeded_ - 1)];
      state_[size_t(seeded_)] = 1812433253u * (prev ^ (prev >> 30)) + uint32_t(seeded_);
    }
  }

  uint32_t seed_ = 0;
  int seeded_ = 0;                      // words of the seeded state made
  int drawn_ = 0;                       // numbers drawn since the seeding
  std::array<uint32_t, kWords> state_;  // words [0, seeded_) are made
  std::unique_ptr<std::mt19937> full_;
};

}  // namespace engine
