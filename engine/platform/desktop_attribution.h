#pragma once
// engine::DesktopAttribution: records that attribution started, with the app id, in the
// log and the AnalyticsJournal. The developer key is checked for presence and then
// forgotten: it reaches neither the log nor the disk.
#include <string>

#include "engine/platform/analytics_journal.h"
#include "engine/platform/attribution.h"

namespace engine {

class DesktopAttribution final : public Attribution {
 public:
  explicit DesktopAttribution(AnalyticsJournal& journal) : journal_(journal) {}

  void Initialize(std::string_view developerKey, std::string_view appId) override;
  void Start() override;

 private:
  AnalyticsJournal& journal_;
  bool initialized_ = false;
  bool started_ = false;
  std::string appId_;
};

}  // namespace engine
