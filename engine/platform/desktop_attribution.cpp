/*
 * Gates a single journal record behind two flags: Start needs an Initialize that was given a key,
 * and later calls to Start do nothing.
 */
#include "engine/platform/desktop_attribution.h"

#include "engine/core/log.h"

namespace engine {

void DesktopAttribution::Initialize(std::string_view developerKey, std::string_view appId) {
  if (developerKey.empty()) {
    LogError("Attribution: no developer key given; attribution stays off");
    return;
  }
  initialized_ = true;
  // Start writes this id, so changing it after Start no longer affects the record.
  appId_ = appId;
}

void DesktopAttribution::Start() {
  if (!initialized_) {
    LogError("Attribution: Start called before a successful Initialize");
    return;
  }
  if (started_) return;
  started_ = true;
  LogInfo("Attribution started for app '" + appId_ + "'");
  nlohmann::ordered_json fields;
  fields["event"] = "start";
  fields["appId"] = appId_;
  journal_.Append("attribution", fields);
}

}  // namespace engine
