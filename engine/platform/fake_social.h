#pragma once
// engine::FakeSocial: initialisation waits until the test finishes it, with success or
// failure; activations are counted.
#include <functional>
#include <utility>
#include <vector>

#include "engine/platform/social.h"

namespace engine {

class FakeSocial final : public Social {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Initialize(std::function<void()> onComplete) override { waiting_.push_back(std::move(onComplete)); }
  void ReportActivation() override { ++activations_; }

  // Runs the waiting completions, as the service would in a later frame.
  void FinishInitialization(bool succeeded) {
    initialized_ = succeeded;
    std::vector<std::function<void()>> callbacks;
    callbacks.swap(waiting_);
    for (auto& callback : callbacks) {
      if (callback) callback();
    }
  }
  // Makes the service already initialised, as on a second scene load.
  void SetInitialized(bool initialized) { initialized_ = initialized; }

  size_t WaitingCount() const { return waiting_.size(); }
  int Activations() const { return activations_; }

 private:
  bool initialized_ = false;
  std::vector<std::function<void()>> waiting_;
  int activations_ = 0;
};

}  // namespace engine
