/*
 * Takes the receiver's engine handle at subscription, so later checks need not touch the receiver.
 */
#include "core/events/event_handler_info.h"

EventHandlerInfo::EventHandlerInfo(IEventHandler* handler, bool shouldAutoUnsubscribe)
    : _handler(handler), _ownerHandle(OwnerHandleOf(handler)), _shouldAutoUnsubscribe(shouldAutoUnsubscribe) {}

engine::Handle EventHandlerInfo::OwnerHandleOf(IEventHandler* handler) {
  // A null or non-Object receiver gives an empty handle.
  const auto* object = dynamic_cast<const engine::Object*>(handler);
  return object ? object->GetHandle() : engine::Handle{};
}
