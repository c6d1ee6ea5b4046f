#pragma once
// The one seeded generator behind every random pick, so a run with --seed
// replays bit for bit. Distributions are our own: the standard library's are
// allowed to differ between implementations.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { SetSeed(seed); }
  void SetSeed(uint64_t seed);
  uint64_t Seed() const { return seed_; }

  uint64_t NextU64();
  // Uniform in [min, max) for integers; returns min when the range is empty.
  int Range(int min, int max);
  // Uniform in [min, max].
  float Range(float min, float max);
  float Value01();  // [0, 1)

  static Random& Shared();  // the process-wide generator the engine seeds

 private:
  uint64_t seed_ = 0;
  uint64_t state_[4] = {};
};

}  // namespace engine
