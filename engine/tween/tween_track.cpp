/*
 * Logs for the tracks which end of a tween, start or target, is not finite.
 */
#include "engine/tween/tween_track.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

void LogTweenValueNotFinite(const char* which) {
  LogError(std::string("Tween ") + which + " value is not finite; the value is held instead of moved");
}

}  // namespace engine
