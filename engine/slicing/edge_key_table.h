#pragma once
// Open-addressing map from an edge (an ordered pair of 32-bit ids) to a
// 32-bit value. It keeps its slots between cuts: Reset empties them without
// freeing, and the table only grows when a cut needs more than any before.
#include <cstdint>
#include <vector>

namespace engine {

class EdgeKeyTable {
 public:
  static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;

  static std::uint64_t Key(std::uint32_t a, std::uint32_t b) {
    return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
  }

  void Reset();
  std::uint32_t Find(std::uint64_t key) const;
  // The value for key, inserting `value` first when the key is new.
  std::uint32_t FindOrInsert(std::uint64_t key, std::uint32_t value);
  std::uint32_t Size() const { return size_; }

 private:
  static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
  struct Slot {
    std::uint64_t key;
    std::uint32_t value;
  };
  static std::uint32_t Hash(std::uint64_t key) {
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 32;
    return static_cast<std::uint32_t>(key);
  }
  void Grow();

  std::vector<Slot> slots_;
  std::uint32_t size_ = 0;
};

}  // namespace engine
