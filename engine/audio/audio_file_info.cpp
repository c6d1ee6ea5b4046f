/*
 * Reads rate, channel count and length out of WAV or Ogg Vorbis bytes without decoding samples.
 * ReadAudioFileInfo() loads the whole file and hands it to one of the two parsers, which check
 * sizes before reading and return either a filled info or null with a reason. The WAV parser walks
 * chunks forward until the sample data, while the Ogg parser reads the first page and then
 * searches backwards for the last usable one.
 */
#include "engine/audio/audio_file_info.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// These little-endian readers do no bounds check; callers must have made sure the bytes exist.
uint32_t U16(std::span<const uint8_t> b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened to unsigned first, since shifting it as an int could reach the sign
  // bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint64_t U64(std::span<const uint8_t> b, size_t at) { return U32(b, at) | (static_cast<uint64_t>(U32(b, at + 4)) << 32); }
bool Tag(std::span<const uint8_t> b, size_t at, std::string_view tag) {
  return at + tag.size() <= b.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

constexpr uint32_t kPcm = 1;
constexpr uint32_t kFloat = 3;
constexpr uint32_t kExtensible = 0xFFFE;
constexpr size_t kOggHeader = 27;

}  // namespace

std::optional<AudioFileInfo> ReadWavInfo(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  std::optional<AudioFileInfo> info;
  uint32_t blockAlign = 0;
  // Chunks may come in any order and carry a pad byte when odd-sized.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const uint32_t size = U32(bytes, at + 4);
    const size_t body = at + 8;
    // Comparing with what is left, rather than adding size to body, cannot overflow.
    if (size > bytes.size() - body) {
      error = "chunk runs past the end of the file";
      return std::nullopt;
    }
    if (Tag(bytes, at, "fmt ")) {
      if (size < 16) {
        error = "fmt chunk too short";
        return std::nullopt;
      }
      uint32_t format = U16(bytes, body);
      // The extensible layout keeps the real format code at the start of its sub-format field, 24
      // bytes in, hence the need for 26 bytes.
      if (format == kExtensible && size >= 26) format = U16(bytes, body + 24);
      info = AudioFileInfo{};
      info->channels = static_cast<int>(U16(bytes, body + 2));
      info->frequency = static_cast<int>(U32(bytes, body + 4));
      blockAlign = U16(bytes, body + 12);
      info->bitsPerSample = static_cast<int>(U16(bytes, body + 14));
      const bool pcmBits = info->bitsPerSample == 8 || info->bitsPerSample == 16 || info->bitsPerSample == 24 ||
                           info->bitsPerSample == 32;
      if ((format != kPcm && format != kFloat) || !pcmBits || (format == kFloat && info->bitsPerSample != 32)) {
        error = "unsupported sample format " + std::to_string(format) + " at " + std::to_string(info->bitsPerSample) + " bits";
        return std::nullopt;
      }
      // Stereo at 16 bits must have a block of 2 * 16 / 8 = 4 bytes. This match also keeps
      // blockAlign above zero for the division at the data chunk.
      if (info->channels < 1 || info->channels > 8 || info->frequency < 1000 || info->frequency > 384000 ||
          blockAlign != static_cast<uint32_t>(info->channels * info->bitsPerSample / 8)) {
        error = "inconsistent fmt chunk";
        return std::nullopt;
      }
    } else if (Tag(bytes, at, "data")) {
      if (!info) {
        error = "data chunk before the fmt chunk";
        return std::nullopt;
      }
      // One block holds one sample for each channel: 176400 bytes in blocks of 4 are 44100 frames.
      info->frames = size / blockAlign;
      return info;
    }
    at = body + size + (size & 1);
  }
  error = info ? "no data chunk" : "no fmt chunk";
  return std::nullopt;
}

std::optional<AudioFileInfo> ReadOggInfo(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < kOggHeader || !Tag(bytes, 0, "OggS")) {
    error = "not an Ogg file";
    return std::nullopt;
  }
  const size_t segments = bytes[26];
  // The segment table has one byte per segment and sits between header and packet, so with one
  // segment the packet starts at 28.
  const size_t packet = kOggHeader + segments;
  // The first packet is the Vorbis identification header.
  if (packet + 16 > bytes.size() || bytes[packet] != 1 || !Tag(bytes, packet + 1, "vorbis")) {
    error = "not an Ogg Vorbis stream";
    return std::nullopt;
  }
  AudioFileInfo info;
  info.channels = bytes[packet + 11];
  info.frequency = static_cast<int>(U32(bytes, packet + 12));
  if (info.channels < 1 || info.frequency < 1000 || info.frequency > 384000) {
    error = "inconsistent Vorbis header";
    return std::nullopt;
  }
  // The last page's granule position is the stream's length in frames.
  for (size_t at = bytes.size() - kOggHeader + 1; at-- > 0;) {
    if (!Tag(bytes, at, "OggS") || bytes[at + 4] != 0) continue;
    const uint64_t granule = U64(bytes, at + 6);
    if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
    info.frames = static_cast<int64_t>(granule);
    return info;
  }
  error = "no Ogg page with a length";
  return std::nullopt;
}

std::optional<AudioFileInfo> ReadAudioFileInfo(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return std::nullopt;
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Any other ending is read as WAV.
  if (file.ends_with(".ogg")) return ReadOggInfo(bytes, error);
  return ReadWavInfo(bytes, error);
}

}  // namespace engine
