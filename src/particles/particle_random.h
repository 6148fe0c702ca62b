// The random numbers of one particle emitter: xorshift32, the same sequence
// on every platform for a given seed. Emitters start from kDefaultSeed; the
// particle manager seeds each new effect from the engine's Random_Int, which
// the engine's automation mode seeds, so scripted runs repeat exactly.
#pragma once

#include <cstdint>

class ParticleRandom {
 public:
  static constexpr uint32_t kDefaultSeed = 0x2545F491u;

  explicit ParticleRandom(uint32_t seed = kDefaultSeed) { Seed(seed); }

  // Seed 0 would stick at 0, so it means the default seed.
  void Seed(uint32_t seed) { state_ = seed ? seed : kDefaultSeed; }

  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216); }
  // Uniform in [lo, hi); lo when they are equal.
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint32_t state_ = kDefaultSeed;
};
