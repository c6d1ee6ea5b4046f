#pragma once
// Seams: narrow interfaces through which the game core calls into systems that
// are built elsewhere (levels, screens, camera, the player's character, the
// skin store). An implementation is registered as an engine service, e.g.
//   engine.SetService<ILevelsService>(&levels);
// An unfilled seam is simply skipped: the call does nothing.
#include "engine/scene/engine.h"

template <class Service>
Service* Seam() {
  engine::Engine* running = engine::Engine::TryCurrent();
  return running ? running->GetService<Service>() : nullptr;
}
