/*
 * Lets the first tracker of an engine run claim the static flag in Awake and keep its object
 * across scene loads, then hands the authored keys to the attribution service in Start.
 */
#include "services/analytics/attribution_tracker.h"

#include "core/singleton_lifetime.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/platform/attribution.h"

ENGINE_DEFINE_TYPE(AttributionTracker, engine::Component)

void AttributionTracker::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("data", data);
}

void AttributionTracker::Awake() {
  if (_isExist) {
    // Destroys the whole scene object, including any other components on it.
    engine::Destroy(GetSceneObject());
    return;
  }
  _isExist = true;
  ResetWhenEngineStops([] { _isExist = false; });
  GetSceneObject().GetWorld().KeepAcrossLoads(GetSceneObject());
}

void AttributionTracker::Start() {
  // A duplicate is only destroyed at the end of its first frame, which may still start it.
  if (GetSceneObject().IsDestroyRequested()) return;
  engine::Attribution* attribution = engine::Engine::Current().GetService<engine::Attribution>();
  // Without the service, missing data is not reported either.
  if (attribution == nullptr) return;
  if (!data) {
    engine::LogError("AttributionTracker on " + GetSceneObject().Name() + " has no data; attribution not started");
    return;
  }
  // The keys must be set before the service starts.
  attribution->Initialize(data->devKey, data->appleAppID);
  attribution->Start();
}
