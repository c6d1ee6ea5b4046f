#pragma once
// Two pools of audio source units, music tracks and effects, each made from an
// authored unit (an inactive object under the pool) and routed to the first
// "Additional" group of its mixer. Pools grow on demand and never shrink.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/scene/scene.h"
#include "presentation/sound/audio_source_unit.h"
#include "presentation/sound/clip_type.h"

class AudioSourcePool : public engine::Component {
  ENGINE_TYPE(AudioSourcePool)

 public:
  static constexpr std::string_view MASTER_MIXER_GROUP_ID = "Master";
  static constexpr std::string_view MASTER_MIXER_GROUP_VOLUME_KEY = "Master";
  static constexpr std::string_view MAIM_MIXER_GROUP_ID = "Main";
  static constexpr std::string_view ADDITIONAL_MIXER_GROUP_ID = "Additional";

  // Makes the start units; call once.
  void Initialize();

  // A free unit; a new one, with a warning, when every unit is busy.
  AudioSourceUnit& TrackUnit() { return FreeUnit(ClipType::AudioTrack); }
  AudioSourceUnit& TrackUnitFirst() { return *_trackUnits.front(); }
  AudioSourceUnit& SxfUnit() { return FreeUnit(ClipType::Sfx); }

  // The unit playing that clip and not already stopping, or null.
  AudioSourceUnit* FindPlaying(ClipType type, const std::string& clipName);
  void ReleaseTrackUnit(const std::string& clipName, bool isSafe);
  void ReleaseSfxUnit(const std::string& clipName, bool isSafe);
  // Fades out every unit of that pool.
  void ReleaseAllUnitsFor(ClipType type);

  // Linear 0..1 onto the mixer's exposed "Master", in decibels; 0 is silent.
  void SetAudioMasterVolume(float volume) { SetMasterVolume(audioTrackMixer.get(), volume); }
  void SetSfxMasterVolume(float volume) { SetMasterVolume(sfxMixer.get(), volume); }

  // Only busy units pause: a paused unit counts as busy, and idle ones must stay
  // free for sounds started meanwhile.
  void PauseAll();
  void ResumeAll();

  const std::vector<AudioSourceUnit*>& Units(ClipType type) const {
    return type == ClipType::AudioTrack ? _trackUnits : _sfxUnits;
  }

  void Reflect(engine::FieldVisitor& v) override;

  int trackSourcesLimit = 1;
  int sfxSourcesLimit = 1;
  engine::Ref<AudioSourceUnit> trackUnit;
  engine::Ref<AudioSourceUnit> sfxUnit;
  std::shared_ptr<engine::AudioMixer> audioTrackMixer;
  std::shared_ptr<engine::AudioMixer> sfxMixer;

 private:
  struct Pool {
    engine::Ref<AudioSourceUnit>& unit;
    std::shared_ptr<engine::AudioMixer>& mixer;
    std::vector<AudioSourceUnit*>& units;
  };
  Pool PoolFor(ClipType type);
  static void SetMasterVolume(engine::AudioMixer* mixer, float volume);
  AudioSourceUnit& FreeUnit(ClipType type);
  AudioSourceUnit& AddUnit(Pool& pool);
  // The authored unit, or one made here when none is authored.
  AudioSourceUnit& TemplateUnit(Pool& pool);
  static engine::AudioMixerGroup OutputGroup(engine::AudioMixer* mixer);

  // Units are never destroyed, so plain pointers stay valid for the run.
  std::vector<AudioSourceUnit*> _trackUnits;
  std::vector<AudioSourceUnit*> _sfxUnits;
};
