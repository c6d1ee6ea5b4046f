#include "core/events/events_manager.h"

#include <algorithm>

#include "engine/core/log.h"

void EventsManager::Subscribe(std::string_view key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe) {
  if (eventHandler == nullptr) {
    engine::LogError("EventsManager: null receiver for key " + std::string(key));
    return;
  }
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) it = _handlersDictionary.emplace(std::string(key), HandlerList{}).first;
  // Keys nobody sends would otherwise collect dead receivers for ever.
  DropDead(it->second);
  it->second.emplace_back(eventHandler, shouldAutoUnsubscribe);
}

void EventsManager::Unsubscribe(std::string_view key, IEventHandler* eventHandler) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end() || eventHandler == nullptr) return;
  RemoveFirst(it->second, eventHandler, EventHandlerInfo::OwnerHandleOf(eventHandler));
}

void EventsManager::Send(std::string_view key, const std::vector<std::any>& pars) {
  auto it = _handlersDictionary.find(key);
  if (it == _handlersDictionary.end()) return;
  // Map nodes never move and keys are never erased, so both stay valid while
  // receivers subscribe to other keys during the send.
  const std::string& storedKey = it->first;
  HandlerList& list = it->second;

  if (_snapshots.size() <= _sendDepth) _snapshots.emplace_back();
  HandlerList& snapshot = _snapshots[_sendDepth];
  snapshot.assign(list.begin(), list.end());

  // A throwing receiver leaves the send without the sweep; the depth must still unwind.
  struct DepthGuard {
    EventsManager& bus;
    HandlerList& snapshot;
    ~DepthGuard() {
      snapshot.clear();
      --bus._sendDepth;
    }
  } guard{*this, snapshot};
  ++_sendDepth;

  for (const EventHandlerInfo& info : snapshot) {
    if (info.IsAlive()) info.Handler()->OnEvent(storedKey, pars);
  }
  DropDead(list);
  SweepOneShots(list);
}

size_t EventsManager::HandlersCount(std::string_view key) const {
  auto it = _handlersDictionary.find(key);
  return it == _handlersDictionary.end() ? 0 : it->second.size();
}

void EventsManager::RemoveFirst(HandlerList& list, IEventHandler* handler, engine::Handle ownerHandle) {
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const EventHandlerInfo& info) { return info.IsFor(handler, ownerHandle); });
  if (found != list.end()) list.erase(found);
}

void EventsManager::DropDead(HandlerList& list) {
  std::erase_if(list, [](const EventHandlerInfo& info) { return !info.IsAlive(); });
}

// Every one-shot entry removes its receiver's *first* entry, so a receiver
// subscribed more than once loses its earliest entry. The entries are taken
// before any removal, so each one counts once however the list shifts.
void EventsManager::SweepOneShots(HandlerList& list) {
  _sweep.clear();
  for (size_t i = list.size(); i-- > 0;) {
    if (list[i].ShouldAutoUnsubscribe()) _sweep.push_back(list[i]);
  }
  for (const EventHandlerInfo& info : _sweep) RemoveFirst(list, info.Handler(), info.OwnerHandle());
}
