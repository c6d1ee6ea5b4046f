#pragma once
// Authored at "HapticSettings"; it has no fields yet and marks where tuning of
// the pulses will live.
#include "core/scriptable_singleton.h"

class HapticSettings : public ScriptableSingleton<HapticSettings> {
  ENGINE_TYPE(HapticSettings)
};
