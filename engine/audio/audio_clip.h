#pragma once
// engine::AudioClip: a sound asset. The clip is a settings asset like any other,
// so data names it by resource path ("Sounds/Coin") and fields of type
// std::shared_ptr<AudioClip> load it; its file Resources/Sounds/Coin.json holds
// just {"type": "AudioClip"}, and the samples sit beside it as Coin.wav (or
// Coin.ogg). The sample file is looked at on first need, not at load, and a
// missing or unreadable one is reported once, by the clip's path.
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/audio/audio_file_info.h"

namespace engine {

class AudioClip final : public DataAsset {
  ENGINE_TYPE(AudioClip)

 public:
  // A clip for a sample file outside Resources (tools, tests); named after the file.
  static std::shared_ptr<AudioClip> FromFile(std::string file);

  // The sample file, absolute or relative to the working folder; empty when
  // neither a .wav nor an .ogg is there.
  const std::string& FilePath() const;
  // Null (with one error, the first time) when the clip cannot be played.
  const AudioFileInfo* Info() const;

  float Length() const { return Info() ? Info()->Seconds() : 0.0f; }  // seconds
  int Frequency() const { return Info() ? Info()->frequency : 0; }
  int Channels() const { return Info() ? Info()->channels : 0; }
  int64_t Samples() const { return Info() ? Info()->frames : 0; }

 private:
  void Probe() const;

  mutable bool probed_ = false;
  mutable std::string file_;
  mutable std::optional<AudioFileInfo> info_;
};

}  // namespace engine
