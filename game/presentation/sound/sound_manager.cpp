/*
 * Looks clips up by name, takes a unit from the pool and plays on it, while the stored switches
 * set the mixer volumes. Initialize must run before any play call: it makes the pool's units, then
 * copies the database from SoundSettings and builds its maps. Main music uses the first track
 * unit, and other sounds take any free unit of their type.
 */
#include "presentation/sound/sound_manager.h"

#include "core/save_access.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "presentation/sound/sound_settings.h"

ENGINE_DEFINE_TYPE(SoundManager, engine::Component)

namespace {

bool LoadSwitch(std::string_view key) {
  engine::SaveSerializer* serializer = CurrentSaveSerializer();
  // Without a serializer the switch reads as on.
  return serializer ? serializer->Load(key, true) : true;
}

void SaveSwitch(std::string_view key, bool enabled) {
  if (engine::SaveSerializer* serializer = CurrentSaveSerializer()) serializer->Save(key, enabled);
}

}  // namespace

void SoundManager::Initialize() {
  Pool().Initialize();
  // The maps are built on the manager's own copy, not on the one in the settings asset.
  soundDatabase = SoundSettings::Instance().soundDatabase;
  soundDatabase.Initialize();
  Pool().SetAudioMasterVolume(IsAudioEnabled() ? 1.0f : 0.0f);
  Pool().SetSfxMasterVolume(IsSfxEnabled() ? 1.0f : 0.0f);
}

AudioSourcePool& SoundManager::Pool() {
  // Uses the reflected reference first, then a pool on the same object, then a newly added one,
  // and remembers the result for later calls.
  if (audioSourcePool.Get() == nullptr) {
    AudioSourcePool* pool = GetSceneObject().GetComponent<AudioSourcePool>();
    audioSourcePool = engine::Ref<AudioSourcePool>(pool ? pool : &GetSceneObject().AddComponent<AudioSourcePool>());
  }
  return *audioSourcePool.Get();
}

std::shared_ptr<engine::AudioClip> SoundManager::Find(ClipType type, const std::string& clipName) const {
  return clipName.empty() ? nullptr : soundDatabase.GetAudio(type, clipName);
}

AudioSourceUnit* SoundManager::PlayMainAudio(const std::string& clipName, std::optional<PlaybackSettings> settings) {
  std::shared_ptr<engine::AudioClip> clip = Find(ClipType::AudioTrack, clipName);
  if (!clip) return nullptr;
  AudioSourceUnit& unit = Pool().TrackUnitFirst();
  if (unit.IsPlaying()) {
    unit.Stop(true);
    // Clip and settings are captured by value because the fade outlasts this call; the unit can be
    // a reference because pool units are never destroyed. Another request during the fade replaces
    // this callback, so the last track asked for is the one that starts.
    unit.SetOnStopped([&unit, clip, settings] { unit.Play(clip, settings); });
  } else {
    unit.Play(clip, settings);
  }
  return &unit;
}

AudioSourceUnit* SoundManager::PlayAudioInParallel(const std::string& clipName,
                                                   std::optional<PlaybackSettings> settings) {
  std::shared_ptr<engine::AudioClip> clip = Find(ClipType::AudioTrack, clipName);
  if (!clip) return nullptr;
  // Cuts off a unit already playing this clip, so the track restarts instead of overlapping
  // itself; the freed unit can be picked again just below.
  Pool().ReleaseTrackUnit(clipName, false);
  AudioSourceUnit& unit = Pool().TrackUnit();
  unit.Play(clip, settings);
  return &unit;
}

AudioSourceUnit* SoundManager::PlaySxf(const std::string& clipName) {
  // An empty name is the "no sound" choice, so it returns before the lookup and logs no error.
  if (clipName.empty()) return nullptr;
  std::shared_ptr<engine::AudioClip> clip = Find(ClipType::Sfx, clipName);
  if (!clip) {
    engine::LogError("Missing sound " + clipName);
    return nullptr;
  }
  // Nothing is released first, so quick repeats of one effect can overlap.
  AudioSourceUnit& unit = Pool().SxfUnit();
  unit.Play(clip, PlaybackSettings::Default());
  return &unit;
}

AudioSourceUnit* SoundManager::PlayControllableSfx(const std::string& clipName,
                                                   std::optional<PlaybackSettings> settings) {
  std::shared_ptr<engine::AudioClip> clip = Find(ClipType::Sfx, clipName);
  if (!clip) return nullptr;
  Pool().ReleaseSfxUnit(clipName, false);
  AudioSourceUnit& unit = Pool().SxfUnit();
  unit.Play(clip, settings);
  return &unit;
}

void SoundManager::StopMainAudio() { Pool().TrackUnitFirst().Stop(true); }

void SoundManager::StopParallelAudio(const std::string& clipName) { Pool().ReleaseTrackUnit(clipName, true); }

// Goes through the whole track pool, including the unit that plays the main track.
void SoundManager::StopEveryParallelAudio() { Pool().ReleaseAllUnitsFor(ClipType::AudioTrack); }

void SoundManager::StopControllableSfx(const std::string& clipName, bool isSafe) {
  Pool().ReleaseSfxUnit(clipName, isSafe);
}

void SoundManager::StopEveryControllableSfx() { Pool().ReleaseAllUnitsFor(ClipType::Sfx); }

// Lasts until the next SetIsAudioEnabled, which sets the same mixer value to 1 or 0.
void SoundManager::SetTracksVolume(float volume) { Pool().SetAudioMasterVolume(volume); }

void SoundManager::SetSfxVolume(float volume) { Pool().SetSfxMasterVolume(volume); }

bool SoundManager::IsAudioEnabled() const { return LoadSwitch(AudioEnabledKey); }

bool SoundManager::IsSfxEnabled() const { return LoadSwitch(SfxEnabledKey); }

void SoundManager::SetIsAudioEnabled(bool enabled) {
  SaveSwitch(AudioEnabledKey, enabled);
  Pool().SetAudioMasterVolume(enabled ? 1.0f : 0.0f);
}

void SoundManager::SetIsSfxEnabled(bool enabled) {
  SaveSwitch(SfxEnabledKey, enabled);
  Pool().SetSfxMasterVolume(enabled ? 1.0f : 0.0f);
}

void SoundManager::PauseAll() { Pool().PauseAll(); }

void SoundManager::ResumeAll() { Pool().ResumeAll(); }

std::vector<std::string> SoundManager::AvailableTracksNames() {
  // Reads the settings asset, so the names are available without a manager instance.
  return SoundSettings::Instance().soundDatabase.AvailableTrackNames();
}

std::vector<std::string> SoundManager::AvailableEffectsNames() {
  return SoundSettings::Instance().soundDatabase.AvailableEffectsNames();
}

void SoundManager::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("audioSourcePool", audioSourcePool);
}
