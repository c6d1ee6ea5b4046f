/*
 * Maps a distance to a gain on one of two curves.
 */
#include "engine/audio/audio_rolloff.h"

#include <algorithm>

namespace engine {

float DistanceAttenuation(AudioRolloff rolloff, float distance, float minDistance, float maxDistance) {
  // The floor keeps the division below away from zero.
  minDistance = std::max(minDistance, 0.001f);
  maxDistance = std::max(maxDistance, minDistance);
  if (!(distance > minDistance)) return 1.0f;
  if (rolloff == AudioRolloff::Linear) {
    if (distance >= maxDistance || maxDistance == minDistance) return 0.0f;
    return 1.0f - (distance - minDistance) / (maxDistance - minDistance);
  }
  // With a minimum of 1, 4 metres give 0.25.
  return minDistance / std::min(distance, maxDistance);
}

}  // namespace engine
