#pragma once
// engine::DesktopSocial: initialisation completes in the next frame's ProcessInput and
// always succeeds; activations go to the AnalyticsJournal.
//  - Registered by the host as an EngineSystem and as the Social service.
#include <functional>
#include <vector>

#include "engine/platform/analytics_journal.h"
#include "engine/platform/social.h"
#include "engine/scene/engine.h"

namespace engine {

class DesktopSocial final : public Social, public EngineSystem {
 public:
  explicit DesktopSocial(AnalyticsJournal& journal) : journal_(journal) {}

  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> onComplete) override;
  void ReportActivation() override;

  void ProcessInput() override;

 private:
  AnalyticsJournal& journal_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace engine
