#pragma once
// The string-keyed bus between parts that do not know each other (touch areas,
// animation events, interface animations). Main thread only.
//  - Keys compare exactly, letter case included.
//  - A send walks a copy of the key's list, so subscriptions changed by a
//    receiver take effect from the next send; one-shot entries are swept after it.
//  - A component receiver that was destroyed without unsubscribing is never
//    called and is dropped from the lists. A plain (non-Object) receiver must
//    unsubscribe before it dies.
#include <any>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/events/event_handler_info.h"
#include "core/events/i_event_handler.h"
#include "core/singleton.h"

class EventsManager : public Singleton<EventsManager> {
 public:
  // The same receiver may be subscribed several times; it then gets each send once per entry.
  void Subscribe(std::string_view key, IEventHandler* eventHandler, bool shouldAutoUnsubscribe);
  // Removes the receiver's first entry for the key; nothing when it has none.
  void Unsubscribe(std::string_view key, IEventHandler* eventHandler);
  void Send(std::string_view key, const std::vector<std::any>& pars = {});

  // Entries currently held for the key, dead ones not yet swept included.
  size_t HandlersCount(std::string_view key) const;

 private:
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
  };
  using HandlerList = std::vector<EventHandlerInfo>;

  static void RemoveFirst(HandlerList& list, IEventHandler* handler, engine::Handle ownerHandle);
  static void DropDead(HandlerList& list);
  void SweepOneShots(HandlerList& list);

  // A key's list is made on its first subscription and kept even when empty.
  std::unordered_map<std::string, HandlerList, KeyHash, std::equal_to<>> _handlersDictionary;
  // One reusable copy per nesting level of Send, so a send allocates nothing
  // once the buffers have grown; a deque keeps outer levels in place.
  std::deque<HandlerList> _snapshots;
  size_t _sendDepth = 0;
  HandlerList _sweep;  // reused: the sweep calls no receiver, so it never nests
};
