#pragma once
// engine::FakeNotificationRegistrar: records what the game scheduled; the test decides
// whether this run was launched from a notification and when notifications arrive.
// Events are raised at once: the test's own call stands for the frame that would.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/notification_registrar.h"

namespace engine {

class FakeNotificationRegistrar final : public NotificationRegistrar {
 public:
  struct Scheduled {
    LocalNotification notification;
    NotificationTiming timing;
  };

  void Schedule(const LocalNotification& notification, const NotificationTiming& timing) override {
    scheduled_.push_back({notification, timing});
  }
  void ResetCategory(std::string_view categoryId) override { resets_.emplace_back(categoryId); }
  void SetFocused(bool focused) override { focusChanges_.push_back(focused); }
  bool CheckLaunchedFromNotification() override {
    if (!launch_) return false;
    OnLaunchedFromNotification.Invoke(launch_->first, launch_->second);
    return true;
  }

  void SetLaunchedFrom(std::string categoryId, std::string data) { launch_.emplace(std::move(categoryId), std::move(data)); }
  void Arrive(const std::string& categoryId, const std::string& data) { OnNotificationArrived.Invoke(categoryId, data); }

  const std::vector<Scheduled>& ScheduledNotifications() const { return scheduled_; }
  const std::vector<std::string>& Resets() const { return resets_; }
  const std::vector<bool>& FocusChanges() const { return focusChanges_; }

 private:
  std::vector<Scheduled> scheduled_;
  std::vector<std::string> resets_;
  std::vector<bool> focusChanges_;
  std::optional<std::pair<std::string, std::string>> launch_;
};

}  // namespace engine
