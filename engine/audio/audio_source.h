#pragma once
// engine::AudioSource: plays clips from a scene object. Play() runs the
// source's own clip (restarting it when already playing); PlayOneShot() layers
// extra clips on top that end by themselves. Both go through the output mixer
// group and, when the spatial blend is above 0, fade and pan with distance to
// the listener. Disabling the source stops it. A source can be played, stopped
// and played again any number of times without allocating once warmed up, so
// pools keep them.
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_rolloff.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/component.h"

namespace engine {

class AudioSource final : public Component {
  ENGINE_TYPE(AudioSource)

 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  // A different clip stops the one playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const AudioMixerGroup& OutputAudioMixerGroup() const { return _output; }
  void SetOutputAudioMixerGroup(AudioMixerGroup group);

  float Volume() const { return _volume; }  // linear 0..1
  void SetVolume(float volume);
  float Pitch() const { return _pitch; }  // playback rate 0.1..3, taken when a clip starts
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  bool PlayOnAwake() const { return _playOnAwake; }  // plays each time the source is enabled
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }

  float SpatialBlend() const { return _spatialBlend; }  // 0 flat, 1 fully positioned
  void SetSpatialBlend(float blend);
  AudioRolloff Rolloff() const { return _rolloff; }
  void SetRolloff(AudioRolloff rolloff) { _rolloff = rolloff; }
  float MinDistance() const { return _minDistance; }  // metres: full loudness inside
  void SetMinDistance(float metres) { _minDistance = metres; }
  float MaxDistance() const { return _maxDistance; }  // metres
  void SetMaxDistance(float metres) { _maxDistance = metres; }

  void Play();
  // Does not touch Clip() or what Play() started; `volumeScale` multiplies Volume().
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // Stops Play()'s clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();

  // Something of this source sounds (or waits out AudioSystem::PauseAll); false while paused here.
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  float Time() const;  // seconds into Play()'s clip

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice;
    float scale;
  };

  AudioSystem* Join();
  void Refresh(const AudioSystem::Ears& ears);
  void ApplyPause();
  void ApplyMix();
  void Mix(const AudioSystem::Ears& ears, float& gain, float& pan) const;
  VoiceId StartVoice(const AudioClip& clip, float scale, bool loop);

  std::shared_ptr<AudioClip> _clip;
  AudioMixerGroup _output;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _mute = false;
  bool _playOnAwake = false;
  float _spatialBlend = 0.0f;
  AudioRolloff _rolloff = AudioRolloff::Logarithmic;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;

  AudioSystem* system_ = nullptr;  // set while enabled, by the system
  VoiceId voice_ = kNoVoice;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
};

}  // namespace engine
