#pragma once
// Tells the engine's social service that the app was activated, initialising
// the service first when it is not yet. One per run, like AttributionTracker.
#include "engine/scene/scene.h"

class SocialAnalytics final : public engine::Component {
  ENGINE_TYPE(SocialAnalytics)

 protected:
  void Awake() override;

 private:
  // Cleared when the engine stops, so each engine run reports once.
  static inline bool isExsist = false;
};
