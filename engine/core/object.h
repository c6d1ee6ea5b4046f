#pragma once
// Every scene object and component is an Object: it owns a slot in a process-wide
// handle table. A handle is (index, generation); when the object dies the slot's
// generation moves on, so every handle to it reads as empty from then on.
#include <cstdint>

namespace engine {

struct Handle {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const Handle&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object {
 public:
  Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  Handle GetHandle() const { return handle_; }

  // The live object behind a handle, or nullptr once it was destroyed.
  static Object* Resolve(Handle handle);
  static bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }

 private:
  Handle handle_;
};

}  // namespace engine
