#pragma once
// A back-end without a device: it keeps what would be heard (which clips, how
// loud, how far along) and advances positions with the frame time, so headless
// runs behave as with sound and tests can check what plays.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = kNoVoice;
    std::string clip;      // the clip's resource path
    double length = 0.0;   // seconds
    double position = 0.0; // seconds into the clip
    float gain = 1.0f;
    float pan = 0.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool paused = false;
  };

  const char* Name() const override { return "null"; }
  VoiceId Play(const AudioClip& clip, const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetLoop(VoiceId voice, bool loop) override;
  void SetMix(VoiceId voice, float gain, float pan) override;
  bool IsActive(VoiceId voice) const override { return Find(voice) != nullptr; }
  float Position(VoiceId voice) const override;
  void Update(float seconds) override;

  // Active voices, oldest first.
  const std::vector<Voice>& Voices() const { return voices_; }
  const Voice* Find(VoiceId voice) const;
  // Voices started since construction, ended ones included.
  int StartedCount() const { return started_; }

 private:
  Voice* Find(VoiceId voice);

  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  int started_ = 0;
  size_t settled_ = 0;  // voices_[0, settled_) were there at the last Update
};

}  // namespace engine
