#pragma once
// engine::Event<Args...>: a typed list of callbacks on the publishing object.
//  - Add/Remove by owner + member function, as a C# delegate is added and removed;
//    lambdas get a ListenerId to remove them by.
//  - Invoke walks a copy of the list: handlers may add or remove while being called.
//  - Handlers whose owner (an engine Object) was destroyed are skipped and dropped,
//    so a subscriber that dies without unsubscribing can never be called.
//  - A one-shot event clears its whole list after each Invoke.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using ListenerId = uint64_t;

enum class EventMode { Persistent, OneShot };

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  explicit Event(EventMode mode = EventMode::Persistent) : mode_(mode) {}

  template <class Owner, class Class>
  void Add(Owner* owner, void (Class::*method)(Args...)) {
    static_assert(std::is_base_of_v<Class, Owner>);
    Listener listener = MakeListener(owner);
    listener.method = MethodKey::Of(method);
    listener.handler = [owner, method](Args... args) { (owner->*method)(args...); };
    listeners_.push_back(std::move(listener));
  }

  // Removes the first entry with this owner and method.
  template <class Owner, class Class>
  void Remove(Owner* owner, void (Class::*method)(Args...)) {
    const MethodKey key = MethodKey::Of(method);
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
      return l.owner == static_cast<const void*>(owner) && l.method == key;
    });
    if (it != listeners_.end()) listeners_.erase(it);
  }

  // A callback with an optional owner; when the owner is an engine Object it is
  // dropped once that object dies.
  template <class Owner = void>
  ListenerId Add(Handler handler, Owner* owner = nullptr) {
    Listener listener = MakeListener(owner);
    listener.handler = std::move(handler);
    listeners_.push_back(std::move(listener));
    return listeners_.back().id;
  }

  void Remove(ListenerId id) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.id == id; });
    if (it != listeners_.end()) listeners_.erase(it);
  }

  void RemoveAll(const void* owner) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
  }

  void Clear() { listeners_.clear(); }

  void Invoke(Args... args) {
    const std::vector<Listener> snapshot = listeners_;
    bool sawDeadOwner = false;
    for (const Listener& listener : snapshot) {
      if (!listener.OwnerAlive()) {
        sawDeadOwner = true;
        continue;
      }
      if (listener.handler) listener.handler(args...);
    }
    if (mode_ == EventMode::OneShot) {
      listeners_.clear();
    } else if (sawDeadOwner) {
      std::erase_if(listeners_, [](const Listener& l) { return !l.OwnerAlive(); });
    }
  }

  size_t Count() const { return listeners_.size(); }
  bool Empty() const { return listeners_.empty(); }

 private:
  // Member function pointers differ in size between classes; compare their bytes.
  struct MethodKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    bool set = false;
    template <class M>
    static MethodKey Of(M method) {
      static_assert(sizeof(M) <= sizeof(bytes));
      MethodKey key;
      std::memcpy(key.bytes.data(), &method, sizeof(M));
      key.set = true;
      return key;
    }
    bool operator==(const MethodKey&) const = default;
  };

  struct Listener {
    ListenerId id = 0;
    const void* owner = nullptr;
    Handle ownerHandle;  // set when the owner is an engine Object
    MethodKey method;
    Handler handler;
    bool OwnerAlive() const { return !ownerHandle || Object::IsAlive(ownerHandle); }
  };

  template <class Owner>
  Listener MakeListener(Owner* owner) {
    Listener listener;
    listener.id = ++nextId_;
    listener.owner = owner;
    if constexpr (std::is_base_of_v<Object, Owner>) {
      if (owner) listener.ownerHandle = owner->GetHandle();
    }
    return listener;
  }

  std::vector<Listener> listeners_;
  EventMode mode_;
  ListenerId nextId_ = 0;
};

}  // namespace engine
