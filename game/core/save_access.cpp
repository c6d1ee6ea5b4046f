/*
 * Looks the serializer up on each call, so one set later is picked up at the next call.
 */
#include "core/save_access.h"

#include "core/singleton_lifetime.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

engine::SaveSerializer* CurrentSaveSerializer() {
  engine::Engine* running = engine::Engine::TryCurrent();
  engine::SaveSerializer* serializer = running ? running->GetService<engine::SaveSerializer>() : nullptr;
  static bool warned = false;
  if (serializer == nullptr && !warned) {
    warned = true;
    // Clears the flag when this engine stops, so the next one is reported again.
    ResetWhenEngineStops([] { warned = false; });
    engine::LogError("No save serializer is set; saved progress reads its defaults and is not kept");
  }
  return serializer;
}
