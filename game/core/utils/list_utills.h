#pragma once
// Index and list helpers. "Collection" is any sized random-access range
// (std::vector, std::array, std::span). Random picks go through the engine's
// shared generator so a seeded run replays them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/random.h"

class ListUtills {
 public:
  template <std::ranges::sized_range C>
  using ElementOf = std::ranges::range_value_t<C>;

  // Wraps one step past either end: past the last gives 0, before the first gives count - 1.
  template <std::ranges::sized_range C>
  static int ClampIndexCircle(const C& collection, int index) {
    const int count = Count(collection);
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
  }

  // Clamped to [0, count - 1]; the lower bound is applied first, so an empty
  // collection gives 0 for negative indices and -1 otherwise.
  template <std::ranges::sized_range C>
  static int ClampIndex(const C& collection, int index) {
    const int count = Count(collection);
    if (index < 0) return 0;
    if (index > count - 1) return count - 1;
    return index;
  }

  // |index| modulo count, or |index| itself for an empty collection.
  template <std::ranges::sized_range C>
  static int ClampIndexByRemainder(const C& collection, int index) {
    // Unsigned magnitude: the absolute value of the lowest int does not fit an int.
    const unsigned magnitude = index < 0 ? 0u - static_cast<unsigned>(index) : static_cast<unsigned>(index);
    const int count = Count(collection);
    if (count == 0) return static_cast<int>(std::min<unsigned>(magnitude, static_cast<unsigned>(INT32_MAX)));
    return static_cast<int>(magnitude % static_cast<unsigned>(count));
  }

  // Uniform in [0, count); 0 for an empty collection.
  template <std::ranges::sized_range C>
  static int GetRandomIndex(const C& collection) {
    return engine::Random::Shared().Range(0, Count(collection));
  }

  template <std::ranges::random_access_range C>
  static std::optional<ElementOf<C>> GetRandomElement(const C& collection) {
    if (std::ranges::empty(collection)) return std::nullopt;
    return std::ranges::begin(collection)[GetRandomIndex(collection)];
  }

  // The picked index goes to *index (-1 when the collection is empty).
  template <std::ranges::random_access_range C>
  static std::optional<ElementOf<C>> GetRandomElement(const C& collection, int* index) {
    if (std::ranges::empty(collection)) {
      if (index) *index = -1;
      return std::nullopt;
    }
    const int picked = GetRandomIndex(collection);
    if (index) *index = picked;
    return std::ranges::begin(collection)[picked];
  }

  // A random element among those not in `excludedElements`; nothing when none is left.
  template <std::ranges::random_access_range C, std::ranges::input_range E>
    requires std::equality_comparable_with<ElementOf<C>, std::ranges::range_value_t<E>> &&
             (!std::convertible_to<const E&, const ElementOf<C>&>)
  static std::optional<ElementOf<C>> GetRandomElement(const C& collection, const E& excludedElements) {
    std::vector<ElementOf<C>> left;
    for (const auto& element : collection) {
      if (std::ranges::find(excludedElements, element) == std::ranges::end(excludedElements)) left.push_back(element);
    }
    return GetRandomElement(left);
  }

  template <std::ranges::random_access_range C>
  static std::optional<ElementOf<C>> GetRandomElement(const C& collection, const ElementOf<C>& excludedElement) {
    std::vector<ElementOf<C>> left;
    for (const auto& element : collection) {
      if (!(element == excludedElement)) left.push_back(element);
    }
    return GetRandomElement(left);
  }

  // Fisher-Yates from the back, in place.
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()); i > 1; --i) {
      const int j = engine::Random::Shared().Range(0, i);
      std::swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i - 1)]);
    }
  }

  template <class T>
  static std::vector<T> GetFirstNElements(const std::vector<T>& list, int count) {
    const size_t n = std::min(list.size(), static_cast<size_t>(std::max(count, 0)));
    return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
  }

  // Throws std::out_of_range for an empty list: there is no last item to give.
  template <class T>
  static const T& LastItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("ListUtills::LastItem of an empty list");
    return list.back();
  }

  template <class T>
  static T LastItemOrDefault(const std::vector<T>& list, T defaultValue) {
    return list.empty() ? std::move(defaultValue) : list.back();
  }

  template <std::ranges::input_range C, class Selector>
  static std::string ToJoinedString(const C& collection, Selector&& selector, std::string_view separator) {
    std::string joined;
    bool first = true;
    for (const auto& element : collection) {
      if (!first) joined += separator;
      first = false;
      joined += selector(element);
    }
    return joined;
  }

  // The zero vector for an empty collection rather than a division by zero.
  template <std::ranges::sized_range C>
  static glm::vec3 Average(const C& collection) {
    if (std::ranges::empty(collection)) return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (const glm::vec3& v : collection) sum += v;
    return sum / static_cast<float>(Count(collection));
  }

 private:
  template <std::ranges::sized_range C>
  static int Count(const C& collection) {
    return static_cast<int>(std::ranges::size(collection));
  }
};
