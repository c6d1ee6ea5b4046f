#pragma once
// What the engine needs to know about a sound file without decoding it: rate,
// channels and length. Read from the WAV header or from the Ogg page headers,
// so clip lengths are known with any back-end (the null one has no decoder).
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct AudioFileInfo {
  int frequency = 0;    // frames per second
  int channels = 0;
  int64_t frames = 0;   // samples per channel
  int bitsPerSample = 0;  // WAV only; 0 for compressed files

  float Seconds() const { return frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f; }
};

// Null with the reason in `error` when the bytes are not a PCM or float WAV.
std::optional<AudioFileInfo> ReadWavInfo(std::span<const uint8_t> bytes, std::string& error);
// Null with the reason in `error` when the bytes are not an Ogg Vorbis stream.
std::optional<AudioFileInfo> ReadOggInfo(std::span<const uint8_t> bytes, std::string& error);
// Picks the reader by extension (.wav, .ogg).
std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& file, std::string& error);

}  // namespace engine
