#pragma once
#include <any>
#include <stdexcept>
#include <string>
#include <utility>

// Two values read by name or by index (0 and 1).
template <class T, class U>
class Pair {
 public:
  Pair() = default;
  Pair(T item1, U item2) : _item1(std::move(item1)), _item2(std::move(item2)) {}

  const T& Item1() const { return _item1; }
  void SetItem1(T value) { _item1 = std::move(value); }
  const U& Item2() const { return _item2; }
  void SetItem2(U value) { _item2 = std::move(value); }

  static constexpr int Length() { return 2; }

  // Throws std::out_of_range for any index but 0 and 1.
  std::any operator[](int index) const {
    if (index == 0) return _item1;
    if (index == 1) return _item2;
    throw std::out_of_range("Pair index " + std::to_string(index) + " is outside 0..1");
  }

 private:
  T _item1{};
  U _item2{};
};
