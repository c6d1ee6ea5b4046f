/*
 * Exercises the list helpers: three ways to bring an index into range, random picks with and
 * without exclusions, shuffling, slicing, joining and averaging. Empty lists get special
 * attention, since the helpers answer them differently: with -1, with no value, with a fallback or
 * with an exception. The random tests share one generator and seed it first, which makes their
 * draws repeatable.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/utils/list_utills.h"
#include "engine/core/random.h"

namespace {

const std::vector<int> five = {10, 11, 12, 13, 14};
const std::vector<int> none;

TEST(ListUtillsTest, IndexClamps) {
  enum class Op { Circle, Clamp, Remainder };
  struct Case {
    const char* name;
    Op op;
    const std::vector<int>& list;
    int index;
    int expected;
  };
  // Circle jumps to the opposite end however far the index overshoots, so 99 gives 0. Remainder
  // takes the magnitude first: -7 becomes 7, and 7 % 5 = 2. The magnitude of INT32_MIN is
  // 2147483648, which does not fit an int, so it has to be computed in a wider type: modulo 5 it
  // gives 3, and with no list to wrap around it is capped at INT32_MAX.
  const Case cases[] = {
      {"circle inside", Op::Circle, five, 3, 3},
      {"circle past the end wraps to 0", Op::Circle, five, 5, 0},
      {"circle far past the end", Op::Circle, five, 99, 0},
      {"circle before the start wraps to the last", Op::Circle, five, -1, 4},
      {"clamp inside", Op::Clamp, five, 2, 2},
      {"clamp above", Op::Clamp, five, 7, 4},
      {"clamp below", Op::Clamp, five, -3, 0},
      {"clamp of an empty list", Op::Clamp, none, 2, -1},
      {"remainder of a negative index", Op::Remainder, five, -7, 2},
      {"remainder inside", Op::Remainder, five, 4, 4},
      {"remainder wraps", Op::Remainder, five, 12, 2},
      {"remainder of an empty list is the magnitude", Op::Remainder, none, -7, 7},
      {"remainder of the lowest int saturates", Op::Remainder, none, INT32_MIN, INT32_MAX},
      {"remainder of the lowest int wraps", Op::Remainder, five, INT32_MIN, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int got = c.op == Op::Circle  ? ListUtills::ClampIndexCircle(c.list, c.index)
                    : c.op == Op::Clamp ? ListUtills::ClampIndex(c.list, c.index)
                                        : ListUtills::ClampIndexByRemainder(c.list, c.index);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(ListUtillsTest, RandomPicksStayInsideAndCoverEveryElement) {
  engine::Random::Shared().SetSeed(42);
  std::map<int, int> seen;
  for (int i = 0; i < 500; ++i) {
    const int index = ListUtills::GetRandomIndex(five);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    // The optional out parameter receives the index of the pick, which must lead back to the
    // returned element.
    int picked = -1;
    const std::optional<int> element = ListUtills::GetRandomElement(five, &picked);
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(*element, five[static_cast<size_t>(picked)]);
    ++seen[*element];
  }
  EXPECT_EQ(seen.size(), 5u);
}

TEST(ListUtillsTest, RandomElementGivesNothingWhenNothingIsLeft) {
  engine::Random::Shared().SetSeed(7);
  // Starts at a value no pick could give, to show that a failed pick overwrites it with -1.
  int index = 99;
  EXPECT_FALSE(ListUtills::GetRandomElement(none).has_value());
  EXPECT_FALSE(ListUtills::GetRandomElement(none, &index).has_value());
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(ListUtills::GetRandomElement(five, five).has_value());
  EXPECT_FALSE(ListUtills::GetRandomElement(std::vector<int>{3}, 3).has_value());

  for (int i = 0; i < 100; ++i) {
    // Exclusion works by value, with either a list or a single element; here 11 and 13 are what
    // remains.
    const auto left = ListUtills::GetRandomElement(five, std::vector<int>{10, 12, 14});
    ASSERT_TRUE(left.has_value());
    EXPECT_TRUE(*left == 11 || *left == 13);
    const auto notTen = ListUtills::GetRandomElement(five, 10);
    ASSERT_TRUE(notTen.has_value());
    EXPECT_NE(*notTen, 10);
  }
}

TEST(ListUtillsTest, ShuffleKeepsTheElementsAndFollowsTheSeed) {
  std::vector<int> a = {1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> b = a;
  engine::Random::Shared().SetSeed(3);
  ListUtills::Shuffle(a);
  // The first shuffle advanced the shared generator, so it must be seeded again for the second one
  // to repeat the same order.
  engine::Random::Shared().SetSeed(3);
  ListUtills::Shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  // Rules out a shuffle that does nothing. It depends on the seed: one of the 40320 orders is the
  // sorted one, so a change to the generator could in principle land on it.
  EXPECT_NE(a, sorted) << "eight elements left in order by a seeded shuffle";

  std::vector<int> one = {5};
  ListUtills::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(ListUtillsTest, SlicesAndEnds) {
  struct Case {
    const char* name;
    int count;
    std::vector<int> expected;
  };
  // The count is limited to the range from 0 to the list size, so neither a negative nor an
  // oversized count fails.
  const Case cases[] = {
      {"fewer than the list", 2, {10, 11}},
      {"more than the list", 9, five},
      {"none", 0, {}},
      {"negative", -1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ListUtills::GetFirstNElements(five, c.count), c.expected);
  }
  EXPECT_EQ(ListUtills::LastItem(five), 14);
  EXPECT_THROW(ListUtills::LastItem(none), std::out_of_range);
  EXPECT_EQ(ListUtills::LastItemOrDefault(five, -1), 14);
  EXPECT_EQ(ListUtills::LastItemOrDefault(none, -1), -1);
}

TEST(ListUtillsTest, JoinAndAverage) {
  EXPECT_EQ(ListUtills::ToJoinedString(five, [](int v) { return std::to_string(v - 10); }, ", "), "0, 1, 2, 3, 4");
  EXPECT_EQ(ListUtills::ToJoinedString(none, [](int v) { return std::to_string(v); }, ", "), "");

  const std::array<glm::vec3, 2> points = {glm::vec3(0, 2, 4), glm::vec3(2, 4, -4)};
  EXPECT_EQ(ListUtills::Average(points), glm::vec3(1, 3, 0));
  // An empty range averages to the zero vector instead of dividing by zero.
  EXPECT_EQ(ListUtills::Average(std::vector<glm::vec3>{}), glm::vec3(0.0f));
}

}  // namespace
