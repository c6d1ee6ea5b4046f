#pragma once
#include "engine/core/event.h"

// An object that announces that it is about to destroy itself (bullets, bombs),
// so whatever works off its life (an explosion's damage) can run first.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;

  engine::Event<> OnShouldDestroy;
};
