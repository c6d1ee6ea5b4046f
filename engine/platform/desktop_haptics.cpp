/*
 * Turns pulses into log lines, skipping repeats: light, light, heavy, light would log three.
 */
#include "engine/platform/desktop_haptics.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void DesktopHaptics::Play(HapticKind kind) {
  if (kind == lastLogged_) return;
  lastLogged_ = kind;
  LogInfo("Haptic pulse: " + std::string(HapticKindName(kind)));
}

}  // namespace engine
