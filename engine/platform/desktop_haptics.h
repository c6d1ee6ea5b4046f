#pragma once
// engine::DesktopHaptics: a desktop has no vibration motor, so pulses go to the log,
// one info line whenever the kind differs from the last one logged (a coin shower of
// identical pulses is one line, not a hundred).
#include "engine/platform/haptics.h"

namespace engine {

class DesktopHaptics final : public Haptics {
 public:
  using Haptics::Haptics;

 protected:
  void Play(HapticKind kind) override;

 private:
  HapticKind lastLogged_ = HapticKind::None;
};

}  // namespace engine
