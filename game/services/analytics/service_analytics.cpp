/*
 * Passes events and flushes straight to the engine's analytics service, which Service() finds anew
 * for each call.
 */
#include "services/analytics/service_analytics.h"

#include "engine/scene/engine.h"

ENGINE_DEFINE_TYPE(ServiceAnalyticsSettings, AnalyticsSettingsBase)

namespace {

engine::Analytics* Service() {
  // TryCurrent may give null when no engine is running; that case and a missing service both come
  // back as null, and callers then skip the call.
  engine::Engine* current = engine::Engine::TryCurrent();
  return current ? current->GetService<engine::Analytics>() : nullptr;
}

}  // namespace

void ServiceAnalyticsImplementation::SendEvent(std::string_view eventName) {
  if (engine::Analytics* service = Service()) service->ReportEvent(eventName);
}

void ServiceAnalyticsImplementation::SendEvent(std::string_view eventName,
                                               const engine::AnalyticsParameters& dictionary) {
  if (engine::Analytics* service = Service()) service->ReportEvent(eventName, dictionary);
}

void ServiceAnalyticsImplementation::ForceSendAll() {
  if (engine::Analytics* service = Service()) service->Flush();
}
