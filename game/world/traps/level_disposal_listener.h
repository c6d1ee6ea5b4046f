#pragma once
// Hears the current level's teardown for a trap that must stop its timers
// then, and stops hearing it when the trap goes first.
#include <functional>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/scene/ref.h"

class LevelBase;

class LevelDisposalListener {
 public:
  // Without a level being played there is nothing to hear.
  void Listen(std::function<void()> onDisposed, const engine::Object* owner);
  void Stop();

 private:
  engine::Ref<LevelBase> _level;
  engine::ListenerId _listener = 0;
};
