/*
 * Builds a complete WAV file in memory: EncodeWav writes a fixed header, then the samples, through
 * small helpers that append to one byte vector.
 */
#include "tools/sounds/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace sounds {
namespace {

void Put(std::vector<uint8_t>& out, std::string_view tag) { out.insert(out.end(), tag.begin(), tag.end()); }
// Low byte first, as RIFF requires, whatever the host's byte order; 0x1234 is stored as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(value & 0xff);
  out.push_back((value >> 8) & 0xff);
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xffff);
  Put16(out, value >> 16);
}

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
  constexpr uint32_t kFmtSize = 16;
  constexpr uint32_t kPcm = 1;
  constexpr uint32_t kChannels = 1;
  constexpr uint32_t kBytes = 2;
  const auto dataSize = static_cast<uint32_t>(samples.size() * kBytes);
  std::vector<uint8_t> out;
  out.reserve(44 + dataSize);
  Put(out, "RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
  Put32(out, 36 + dataSize);
  Put(out, "WAVE");
  Put(out, "fmt ");
  Put32(out, kFmtSize);
  Put16(out, kPcm);
  Put16(out, kChannels);
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate) * kChannels * kBytes);
  Put16(out, kChannels * kBytes);
  Put16(out, kBytes * 8);
  Put(out, "data");
  Put32(out, dataSize);
  for (float s : samples) {
    // NaN passes through clamp unchanged and has no defined lround result, so it becomes silence.
    const double clipped = std::isnan(s) ? 0.0 : std::clamp(static_cast<double>(s), -1.0, 1.0);
    // Full scale is symmetric: -1 gives -32767, and 0.5 gives 16383.5, rounded to 16384.
    const auto value = static_cast<int16_t>(std::lround(clipped * 32767.0));
    Put16(out, static_cast<uint16_t>(value));
  }
  return out;
}

}  // namespace sounds
