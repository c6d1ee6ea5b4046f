#pragma once
// Starts the engine's install-attribution service once per run. The first
// tracker survives scene changes; any later one (the scene loaded again)
// destroys itself on creation.
#include <memory>

#include "engine/scene/scene.h"
#include "services/analytics/attribution_tracker_data.h"

class AttributionTracker final : public engine::Component {
  ENGINE_TYPE(AttributionTracker)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  std::shared_ptr<AttributionTrackerData> data;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Cleared when the engine stops, so each engine run starts one tracker.
  static inline bool _isExist = false;
};
