#pragma once
#include "core/events/i_event_handler.h"
#include "engine/core/object.h"

// One subscription. A receiver that is an engine Object (a component) is also
// remembered by handle, so the bus can tell when it died without touching it.
class EventHandlerInfo {
 public:
  EventHandlerInfo(IEventHandler* handler, bool shouldAutoUnsubscribe);

  IEventHandler* Handler() const { return _handler; }
  bool ShouldAutoUnsubscribe() const { return _shouldAutoUnsubscribe; }
  engine::Handle OwnerHandle() const { return _ownerHandle; }

  // False once an Object receiver was destroyed; plain receivers always count as alive.
  bool IsAlive() const { return !_ownerHandle || engine::Object::IsAlive(_ownerHandle); }
  // Same receiver: same address and, for Objects, the same life (a new object
  // may be born at a dead one's address).
  bool IsFor(IEventHandler* handler, engine::Handle ownerHandle) const {
    return _handler == handler && _ownerHandle == ownerHandle;
  }

  static engine::Handle OwnerHandleOf(IEventHandler* handler);

 private:
  IEventHandler* _handler;
  engine::Handle _ownerHandle;
  bool _shouldAutoUnsubscribe;
};
