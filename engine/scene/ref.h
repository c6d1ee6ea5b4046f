#pragma once
// Ref<T>: a weak, generation-checked handle to a scene object or component.
// It reads as empty once its target is destroyed, so it is safe to keep across
// frames where a raw pointer would dangle.
#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->GetHandle() : Handle{}) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                                                                // NOLINT

  T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { handle_ = {}; }
  Handle GetHandle() const { return handle_; }

  bool operator==(const Ref& other) const { return handle_ == other.handle_; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  Handle handle_;
};

}  // namespace engine
