#pragma once
// engine::InstanceList<T>: every T alive in the process, in construction order, so
// the renderer can walk its cameras, lights and drawables each frame without
// searching the scene (which allocates and casts per object). A T holds an
// InstanceList<T>::Link as a member; the link enrols on construction and leaves on
// destruction, so the list never holds a destroyed T. Walks skip the ones not live
// in the given world.
#include <cstddef>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

template <class T>
class InstanceList {
 public:
  class Link {
   public:
    explicit Link(T& owner) : owner_(&owner) {
      slot_ = Slots().size();
      Slots().push_back(this);
    }
    ~Link() {
      Slots()[slot_] = nullptr;
      ++Holes();
    }
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

   private:
    friend class InstanceList;
    T* owner_;
    size_t slot_;
  };

  // Calls visit(T&) for each active, enabled T of the world not marked for
  // destruction, in construction order. visit must not create or destroy Ts.
  template <class Visit>
  static void ForEachLive(const World& world, Visit&& visit) {
    Compact();
    for (Link* link : Slots()) {
      T& item = *link->owner_;
      const Component& component = item;
      if (!component.IsActiveAndEnabled() || &component.GetSceneObject().GetWorld() != &world) continue;
      if (component.IsDestroyRequested()) continue;
      visit(item);
    }
  }

 private:
  // Never destroyed, so a T that outlives static destruction can still leave.
  static std::vector<Link*>& Slots() {
    static auto* slots = new std::vector<Link*>();
    return *slots;
  }
  static size_t& Holes() {
    static size_t holes = 0;
    return holes;
  }
  static void Compact() {
    if (Holes() == 0) return;
    std::vector<Link*>& slots = Slots();
    size_t kept = 0;
    for (Link* link : slots) {
      if (!link) continue;
      link->slot_ = kept;
      slots[kept++] = link;
    }
    slots.resize(kept);
    Holes() = 0;
  }
};

}  // namespace engine
