/*
 * Filters pulses through the switch before a derived class plays them. The stored switch is read
 * only at construction, so a later change made directly in Preferences goes unnoticed.
 */
#include "engine/platform/haptics.h"

#include "engine/storage/preferences.h"

namespace engine {

std::string_view HapticKindName(HapticKind kind) {
  switch (kind) {
    case HapticKind::Light: return "Light";
    case HapticKind::Medium: return "Medium";
    case HapticKind::Heavy: return "Heavy";
    case HapticKind::Selection: return "Selection";
    case HapticKind::Success: return "Success";
    case HapticKind::Warning: return "Warning";
    case HapticKind::Failure: return "Failure";
    case HapticKind::None: return "None";
  }
  // Reached when a number outside the enum was cast to HapticKind.
  return "Unknown";
}

Haptics::Haptics(Preferences* preferences) : preferences_(preferences) {
  // Any stored value except 0 counts as on.
  if (preferences_) enabled_ = preferences_->GetInt(kEnabledKey, 1) != 0;
}

void Haptics::Impact(HapticKind kind) {
  if (!enabled_ || kind == HapticKind::None) return;
  Play(kind);
}

void Haptics::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (preferences_) preferences_->SetInt(kEnabledKey, enabled ? 1 : 0);
}

}  // namespace engine
