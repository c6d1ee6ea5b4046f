/*
 * Maps edge keys to values by linear probing: lookup and insertion start at the key's hash and
 * step forward, wrapping, until they meet the key or an empty slot.
 */
#include "engine/slicing/edge_key_table.h"

#include <algorithm>

namespace engine {

void EdgeKeyTable::Reset() {
  if (slots_.empty()) slots_.resize(256);
  std::fill(slots_.begin(), slots_.end(), Slot{kEmpty, 0});
  size_ = 0;
}

std::uint32_t EdgeKeyTable::Find(std::uint64_t key) const {
  if (slots_.empty()) return kMissing;
  // Masking stands in for modulo because the slot count starts at 256 and only doubles.
  const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size() - 1);
  for (std::uint32_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (slots_[i].key == key) return slots_[i].value;
    if (slots_[i].key == kEmpty) return kMissing;
  }
}

std::uint32_t EdgeKeyTable::FindOrInsert(std::uint64_t key, std::uint32_t value) {
  // Half full at most, so probes stay short and an empty slot always exists.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  const std::uint32_t mask = static_cast<std::uint32_t>(slots_.size() - 1);
  for (std::uint32_t i = Hash(key) & mask;; i = (i + 1) & mask) {
    if (slots_[i].key == key) return slots_[i].value;
    if (slots_[i].key == kEmpty) {
      slots_[i] = {key, value};
      ++size_;
      return value;
    }
  }
}

void EdgeKeyTable::Grow() {
  // Holds the new, larger table until the swap. From 256 slots, the 129th entry (2 * 129 > 256)
  // brings 512, so reinserting never grows again.
  std::vector<Slot> old(std::max<std::size_t>(256, slots_.size() * 2), Slot{kEmpty, 0});
  old.swap(slots_);
  size_ = 0;
  for (const Slot& slot : old) {
    if (slot.key != kEmpty) FindOrInsert(slot.key, slot.value);
  }
}

}  // namespace engine
