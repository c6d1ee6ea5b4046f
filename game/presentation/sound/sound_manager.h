#pragma once
// Every game sound, by name: music tracks (one main track, plus parallel ones)
// and effects (fire-and-forget, or controllable ones stopped by name), each
// handed to a pooled unit. The music and effects switches are stored, read at
// every query, and mute through the mixers only: sounds keep playing silently.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scene_singleton.h"
#include "presentation/sound/audio_source_pool.h"
#include "presentation/sound/playback_settings.h"
#include "presentation/sound/sound_database.h"

class SoundManager : public SceneSingleton<SoundManager> {
  ENGINE_TYPE(SoundManager)

 public:
  static constexpr std::string_view TracksMethod = "AvailableTracksNames";
  static constexpr std::string_view SfxMethod = "AvailableEffectsNames";
  static constexpr std::string_view AudioEnabledKey = "is_audio_enabled";
  static constexpr std::string_view SfxEnabledKey = "is_sfx_enabled";

  void Initialize() override;

  // Each play call does nothing and returns null for an empty or unknown name.
  // A main track already playing fades out first; the new one starts when the fade ends.
  AudioSourceUnit* PlayMainAudio(const std::string& clipName, std::optional<PlaybackSettings> settings = {});
  AudioSourceUnit* PlayAudioInParallel(const std::string& clipName, std::optional<PlaybackSettings> settings = {});
  // Volume 1, no loop; an unknown name logs "Missing sound <name>".
  AudioSourceUnit* PlaySxf(const std::string& clipName);
  // Stops the same effect at once first, so it never plays twice.
  AudioSourceUnit* PlayControllableSfx(const std::string& clipName, std::optional<PlaybackSettings> settings = {});

  void StopMainAudio();
  void StopParallelAudio(const std::string& clipName);
  void StopEveryParallelAudio();
  void StopControllableSfx(const std::string& clipName, bool isSafe);
  void StopEveryControllableSfx();

  // Straight onto the mixers, not stored.
  void SetTracksVolume(float volume);
  void SetSfxVolume(float volume);

  void SwitchTracksAvailability() { SetIsAudioEnabled(!IsAudioEnabled()); }
  void SwitchSfxAvailability() { SetIsSfxEnabled(!IsSfxEnabled()); }
  bool IsAudioEnabled() const;
  bool IsSfxEnabled() const;
  // Stores the switch and applies it to its mixer.
  void SetIsAudioEnabled(bool enabled);
  void SetIsSfxEnabled(bool enabled);

  // While an advertisement plays.
  void PauseAll();
  void ResumeAll();

  static std::vector<std::string> AvailableTracksNames();
  static std::vector<std::string> AvailableEffectsNames();

  AudioSourcePool& Pool();
  const SoundDatabase& Database() const { return soundDatabase; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  std::shared_ptr<engine::AudioClip> Find(ClipType type, const std::string& clipName) const;

  SoundDatabase soundDatabase;
  engine::Ref<AudioSourcePool> audioSourcePool;
};
