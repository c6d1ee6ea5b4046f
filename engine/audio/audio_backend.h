#pragma once
// What the audio module asks of a sound device. A voice is one playing clip;
// its id stays unique for the back-end's life, so a stale id is simply no
// longer active. Gains are final (source volume, mixer groups and distance
// already multiplied in); pan runs from -1 (left) to +1 (right).
#include <cstdint>

namespace engine {

class AudioClip;

using VoiceId = uint32_t;
inline constexpr VoiceId kNoVoice = 0;

struct VoiceStart {
  float gain = 1.0f;   // linear 0..1
  float pan = 0.0f;    // -1..1
  float pitch = 1.0f;  // playback rate; 1 is as recorded
  bool loop = false;
  bool paused = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* Name() const = 0;

  // kNoVoice, with the reason logged, when the clip cannot be played.
  virtual VoiceId Play(const AudioClip& clip, const VoiceStart& start) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual void SetMix(VoiceId voice, float gain, float pan) = 0;
  // Playing or paused; false once it ended or was stopped.
  virtual bool IsActive(VoiceId voice) const = 0;
  virtual float Position(VoiceId voice) const = 0;  // seconds into the clip

  // Once a frame with the real seconds since the last call.
  virtual void Update(float seconds) = 0;
};

}  // namespace engine
