/*
 * Stretches a seed into four state words that NextU64 steps; the Range overloads and Value01 shape
 * its output. The same seed and order of calls give the same results.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::SetSeed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // SplitMix advances x, so the four words differ and never form the all-zero state xoshiro cannot
  // leave.
  for (uint64_t& s : state_) s = SplitMix(x);
}

// xoshiro256**
uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Rejection keeps the pick uniform for spans that do not divide 2^64.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t value;
  // With a span of 10 the limit is 2^64-6, so the top six values are drawn again.
  do value = NextU64();
  while (value >= limit);
  return static_cast<int>(min + static_cast<int64_t>(value % span));
}

float Random::Value01() { return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f); }

float Random::Range(float min, float max) {
  // Dividing by 2^24-1 rather than 2^24 lets t reach 1, so max can come up.
  const float t = static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

Random& Random::Shared() {
  static Random random;
  return random;
}

}  // namespace engine
