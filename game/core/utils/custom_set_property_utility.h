#pragma once
// Setters for layout code that only re-lays out when a value really changed.
// Each returns whether it stored the new value.
#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/vec4.hpp>

class CustomSetPropertyUtility {
 public:
  // Channels within float noise of each other count as equal.
  static bool SetColor(glm::vec4& currentValue, glm::vec4 newValue) {
    bool same = true;
    for (int i = 0; i < 4; ++i) same = same && Approximately(currentValue[i], newValue[i]);
    if (same) return false;
    currentValue = newValue;
    return true;
  }

  template <class T>
  static bool SetStruct(T& currentValue, T newValue) {
    if (currentValue == newValue) return false;
    currentValue = std::move(newValue);
    return true;
  }

  // For nullable handles (pointers, shared_ptr): two empty ones are equal.
  template <class P>
  static bool SetClass(P& currentValue, P newValue) {
    if ((!currentValue && !newValue) || (currentValue && currentValue == newValue)) return false;
    currentValue = std::move(newValue);
    return true;
  }

 private:
  static bool Approximately(float a, float b) {
    constexpr float epsilon = 1.17549435e-38f;  // smallest normal float
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), epsilon * 8.0f);
  }
};
