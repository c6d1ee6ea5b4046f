#pragma once
// Shared by the tween tests: a primed TestWorld and value comparisons for every
// kind a tween can move.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween.h"
#include "support/test_world.h"

namespace tween_test {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kTolerance = 1e-3f;

// The first frame of a fresh engine has no delta; step past it so every Step() is 1/60 s.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() { world.Step(); }
  testing_support::TestWorld world;
};

inline void ExpectNear(float actual, float expected) { EXPECT_NEAR(actual, expected, kTolerance); }
inline void ExpectNear(int actual, int expected) { EXPECT_EQ(actual, expected); }
template <glm::length_t N>
void ExpectNear(const glm::vec<N, float>& actual, const glm::vec<N, float>& expected) {
  for (glm::length_t i = 0; i < N; ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << "component " << i;
}
// q and -q are the same rotation.
inline void ExpectNear(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

}  // namespace tween_test
