#pragma once
// engine::FakeHaptics: records the pulses that would have played, for tests.
#include <vector>

#include "engine/platform/haptics.h"

namespace engine {

class FakeHaptics final : public Haptics {
 public:
  explicit FakeHaptics(Preferences* preferences = nullptr) : Haptics(preferences) {}

  const std::vector<HapticKind>& Played() const { return played_; }
  void ClearPlayed() { played_.clear(); }

 protected:
  void Play(HapticKind kind) override { played_.push_back(kind); }

 private:
  std::vector<HapticKind> played_;
};

}  // namespace engine
