#include "core/session_manager.h"

#include "core/save_access.h"
#include "engine/scene/engine.h"

ENGINE_DEFINE_TYPE(SessionManager, engine::Component)

namespace {

// The clock, not the frame's time: on return from the background no frame has
// run yet, and the frame's reading would still be from before the trip.
double RealNow() { return engine::Engine::Current().GetClock().Now(); }

float StoredTotal() {
  engine::SaveSerializer* serializer = CurrentSaveSerializer();
  return serializer ? serializer->Load<float>(SessionManager::IngameTimeSecondsKey, 0.0f) : 0.0f;
}

}  // namespace

float SessionManager::SessionTime() const { return static_cast<float>(RealNow()); }

float SessionManager::IngameTimeSeconds() {
  UpdateTotal();
  return StoredTotal();
}

float SessionManager::IngameTimeMinutes() {
  UpdateTotal();
  return StoredTotal() / 60.0f;
}

void SessionManager::OnApplicationPause(bool paused) {
  if (paused) {
    UpdateTotal();
  } else {
    _lastWroteTime = RealNow();
  }
}

void SessionManager::UpdateTotal() {
  const double now = RealNow();
  const float total = StoredTotal() + static_cast<float>(now - _lastWroteTime);
  if (engine::SaveSerializer* serializer = CurrentSaveSerializer()) serializer->Save<float>(IngameTimeSecondsKey, total);
  _lastWroteTime = now;
}
