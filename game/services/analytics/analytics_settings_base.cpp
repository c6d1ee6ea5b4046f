/*
 * Creates the back-end lazily; a null from NewImplementation is not remembered, so the next
 * request tries again.
 */
#include "services/analytics/analytics_settings_base.h"

ENGINE_DEFINE_ABSTRACT_TYPE(AnalyticsSettingsBase, engine::DataAsset)

const std::shared_ptr<IAnalyticsImplementation>& AnalyticsSettingsBase::Implementation() {
  if (!_implementation) _implementation = NewImplementation();
  return _implementation;
}
