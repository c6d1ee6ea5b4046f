#pragma once
// The SDL_mixer back-end: 44.1 kHz stereo 16-bit on the default device, one
// mixer channel per voice, more channels allocated when all are busy. Clips are
// decoded on first play and kept, per pitch, until the back-end closes. Pitch
// is taken at the start of a voice. SDL_mixer mixes on SDL's audio thread.
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Null, with one information line, when no device can be opened.
  static std::unique_ptr<SdlAudioBackend> Open();
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  const char* Name() const override { return "SDL_mixer"; }
  VoiceId Play(const AudioClip& clip, const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetMix(VoiceId voice, float gain, float pan) override;
  bool IsActive(VoiceId voice) const override;
  float Position(VoiceId voice) const override;
  void Update(float seconds) override;

 private:
  struct State;
  explicit SdlAudioBackend(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace engine
