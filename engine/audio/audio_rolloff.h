#pragma once
// How a spatial source fades with distance from the listener.
#include <array>
#include <span>

#include "engine/assets/field_type.h"

namespace engine {

enum class AudioRolloff {
  Logarithmic,  // inverse distance past the minimum: natural, never quite silent
  Linear,       // full at the minimum, silent at the maximum
};

inline constexpr std::array<EnumName, 2> kAudioRolloffNames{{{"Logarithmic", 0}, {"Linear", 1}}};
constexpr std::span<const EnumName> EnumNames(AudioRolloff) { return kAudioRolloffNames; }

// Gain 0..1 at `distance` metres. Logarithmic stops fading at the maximum.
float DistanceAttenuation(AudioRolloff rolloff, float distance, float minDistance, float maxDistance);

}  // namespace engine
