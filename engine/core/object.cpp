/*
 * Hands out handle slots to objects and takes them back. The constructor reuses a freed slot or
 * appends one, the destructor bumps its generation and puts it on a free list threaded through
 * nextFree, and Resolve compares generations to refuse stale handles.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// Slot 0 stays empty so that a default handle never resolves.
struct HandleTable {
  std::vector<Slot> slots{1};
  uint32_t firstFree = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  HandleTable& table = Table();
  uint32_t index = table.firstFree;
  if (index != 0) {
    table.firstFree = table.slots[index].nextFree;
  } else {
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  // Taken after emplace_back, which may move the slots.
  Slot& slot = table.slots[index];
  slot.object = this;
  handle_ = Handle{index, slot.generation};
}

Object::~Object() {
  HandleTable& table = Table();
  Slot& slot = table.slots[handle_.index];
  slot.object = nullptr;
  // After {1, 1} dies, slot 1 next serves {1, 2}, so the old handle stays empty.
  ++slot.generation;
  slot.nextFree = table.firstFree;
  table.firstFree = handle_.index;
}

Object* Object::Resolve(Handle handle) {
  const HandleTable& table = Table();
  if (handle.index == 0 || handle.index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
