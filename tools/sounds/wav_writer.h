#pragma once
// 16-bit mono PCM WAV bytes from float samples (-1..1, clipped).
#include <cstdint>
#include <span>
#include <vector>

namespace sounds {

std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

}  // namespace sounds
