#pragma once
// One pooled audio source: free, playing, or stopping (fading out).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "presentation/sound/playback_settings.h"

class AudioSourceUnit : public engine::Component {
  ENGINE_TYPE(AudioSourceUnit)

 public:
  // A paused source counts as playing, so nothing takes it over while an
  // advertisement holds the sound.
  bool IsPlaying() const;
  bool IsStopping() const;
  bool IsFree() const { return !IsPlaying() && !IsStopping(); }
  // The current clip's name, or "" without one.
  std::string Name() const;

  // Without settings: PlaybackSettings::Default().
  void Play(const std::shared_ptr<engine::AudioClip>& clip, std::optional<PlaybackSettings> settings = {});
  void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip);
  // Ignored while a stop runs. Without fade it is done when this returns.
  void Stop(bool isSafe);
  // Runs once, when the next stop completes; replaces any pending one.
  void SetOnStopped(std::function<void()> callback) { _onStopped = std::move(callback); }

  engine::AudioSource* Source() const { return audioSource.Get(); }
  void SetSource(engine::AudioSource* source) { audioSource = engine::Ref<engine::AudioSource>(source); }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine StopRoutine(bool isSafe);

  engine::Ref<engine::AudioSource> audioSource;
  engine::RoutineHandle _stopRoutine;
  std::function<void()> _onStopped;
};
