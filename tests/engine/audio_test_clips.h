/*
 * Encodes zero samples as WAV bytes, writes them to disk and loads the file back through
 * AudioClip::FromFile, so a clip takes the same route as one read from a real file.
 */
#pragma once
// Clips for the audio tests: silent WAV files of a chosen length in a temp folder.
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "support/test_world.h"
#include "tools/sounds/synth.h"
#include "tools/sounds/wav_writer.h"

namespace audio_test {

class ClipFolder {
 public:
  std::shared_ptr<engine::AudioClip> Clip(const std::string& name, double seconds) {
    const std::string file = folder_.Path() + "/" + name + ".wav";
    // The cast drops a fraction of a sample.
    const std::vector<float> samples(static_cast<size_t>(seconds * sounds::kSampleRate), 0.0f);
    const std::vector<uint8_t> bytes = sounds::EncodeWav(samples, sounds::kSampleRate);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // FromFile opens it.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return engine::AudioClip::FromFile(file);
  }
  std::shared_ptr<engine::AudioClip> Missing(const std::string& name) {
    return engine::AudioClip::FromFile(folder_.Path() + "/" + name + ".wav");
  }
  const std::string& Path() const { return folder_.Path(); }

 private:
  testing_support::TempFolder folder_;
};

}  // namespace audio_test
