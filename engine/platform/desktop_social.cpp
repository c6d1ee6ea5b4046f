/*
 * Queues completion callbacks and runs them from ProcessInput, setting the state before the first
 * one so that a callback can already report an activation. An activation reported earlier is
 * logged and dropped.
 */
#include "engine/platform/desktop_social.h"

#include "engine/core/log.h"

namespace engine {

void DesktopSocial::Initialize(std::function<void()> onComplete) {
  if (!initialized_) initializing_ = true;
  // Even an initialised service answers in a later frame, so callers see one behaviour.
  waiting_.push_back(std::move(onComplete));
}

void DesktopSocial::ProcessInput() {
  if (waiting_.empty()) return;
  if (initializing_) {
    initializing_ = false;
    initialized_ = true;
    LogInfo("Social: initialised");
  }
  // Swapped out first, so a callback may call Initialize again: its entry waits for the next
  // frame.
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(waiting_);
  for (auto& callback : callbacks) {
    if (callback) callback();
  }
}

void DesktopSocial::ReportActivation() {
  if (!initialized_) {
    LogError("Social: activation reported before the service was initialised");
    return;
  }
  nlohmann::ordered_json fields;
  fields["event"] = "activate_app";
  journal_.Append("social", fields);
}

}  // namespace engine
