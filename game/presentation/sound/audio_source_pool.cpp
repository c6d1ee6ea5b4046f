/*
 * Keeps a list of units per clip type and hands out the first free one, copying the type's
 * template unit when none is free. PoolFor bundles references to one type's template, mixer and
 * list, so the other methods work the same way for both. Initialize must run before
 * TrackUnitFirst, which reads the front of the track list.
 */
#include "presentation/sound/audio_source_pool.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(AudioSourcePool, engine::Component)

namespace {
// 20 log10 of this is exactly the mixer's silence, -80 dB.
constexpr float kMinimumVolume = 0.0001f;
}  // namespace

void AudioSourcePool::Initialize() {
  for (ClipType type : {ClipType::AudioTrack, ClipType::Sfx}) {
    Pool pool = PoolFor(type);
    // TemplateUnit makes the template and its source when they are absent, so the source can be
    // used here without a null check.
    TemplateUnit(pool).Source()->SetOutputAudioMixerGroup(OutputGroup(pool.mixer.get()));
    const int limit = type == ClipType::AudioTrack ? trackSourcesLimit : sfxSourcesLimit;
    // A limit of 0 or less still makes one unit, because TrackUnitFirst needs a front element; a
    // limit of 3 makes three.
    for (int i = 0; i < std::max(limit, 1); ++i) AddUnit(pool);
  }
}

AudioSourcePool::Pool AudioSourcePool::PoolFor(ClipType type) {
  if (type == ClipType::AudioTrack) return {trackUnit, audioTrackMixer, _trackUnits};
  return {sfxUnit, sfxMixer, _sfxUnits};
}

// Nothing reserves the returned unit: it turns busy only once something plays on it, so two calls
// with no Play between them can return the same one.
AudioSourceUnit& AudioSourcePool::FreeUnit(ClipType type) {
  Pool pool = PoolFor(type);
  for (AudioSourceUnit* unit : pool.units)
    if (unit->IsFree()) return *unit;
  engine::LogWarning("Sfx pool limit is reached. Instantiating new units in runtime");
  return AddUnit(pool);
}

AudioSourceUnit& AudioSourcePool::AddUnit(Pool& pool) {
  engine::SceneObject& copy = engine::Instantiate(TemplateUnit(pool).GetSceneObject(), &GetTransform());
  // The template may be inactive, so the copy is switched on explicitly.
  copy.SetActive(true);
  AudioSourceUnit* unit = copy.GetComponent<AudioSourceUnit>();
  unit->Source()->SetOutputAudioMixerGroup(OutputGroup(pool.mixer.get()));
  pool.units.push_back(unit);
  return *unit;
}

AudioSourceUnit& AudioSourcePool::TemplateUnit(Pool& pool) {
  AudioSourceUnit* unit = pool.unit.Get();
  if (unit == nullptr) {
    engine::SceneObject& object = GetSceneObject().GetWorld().CreateObject("AudioSourceUnit", &GetTransform());
    object.SetActive(false);
    unit = &object.AddComponent<AudioSourceUnit>();
    // Written through the reference into trackUnit or sfxUnit, so the next call finds this unit
    // instead of making another.
    pool.unit = engine::Ref<AudioSourceUnit>(unit);
  }
  // A unit authored without its source gets one, so copies always have a source to play on.
  if (unit->Source() == nullptr) {
    engine::AudioSource* source = unit->GetSceneObject().GetComponent<engine::AudioSource>();
    unit->SetSource(source ? source : &unit->GetSceneObject().AddComponent<engine::AudioSource>());
  }
  return *unit;
}

engine::AudioMixerGroup AudioSourcePool::OutputGroup(engine::AudioMixer* mixer) {
  // A null mixer, like a mixer with no matching group, yields a default group.
  if (mixer == nullptr) return {};
  std::vector<engine::AudioMixerGroup> groups = mixer->FindMatchingGroups(ADDITIONAL_MIXER_GROUP_ID);
  return groups.empty() ? engine::AudioMixerGroup() : groups.front();
}

AudioSourceUnit* AudioSourcePool::FindPlaying(ClipType type, const std::string& clipName) {
  for (AudioSourceUnit* unit : Units(type))
    if (unit->Name() == clipName && unit->IsPlaying() && !unit->IsStopping()) return unit;
  return nullptr;
}

void AudioSourcePool::ReleaseTrackUnit(const std::string& clipName, bool isSafe) {
  if (AudioSourceUnit* unit = FindPlaying(ClipType::AudioTrack, clipName)) unit->Stop(isSafe);
}

void AudioSourcePool::ReleaseSfxUnit(const std::string& clipName, bool isSafe) {
  if (AudioSourceUnit* unit = FindPlaying(ClipType::Sfx, clipName)) unit->Stop(isSafe);
}

void AudioSourcePool::ReleaseAllUnitsFor(ClipType type) {
  for (AudioSourceUnit* unit : Units(type)) unit->Stop(true);
}

void AudioSourcePool::SetMasterVolume(engine::AudioMixer* mixer, float volume) {
  if (mixer == nullptr) return;
  // The floor keeps log10 away from zero: 1 gives 0 dB, 0.1 gives -20 dB, and 0 is raised to
  // 0.0001, which gives -80 dB.
  const float clamped = std::clamp(volume, kMinimumVolume, 1.0f);
  mixer->SetFloat(MASTER_MIXER_GROUP_VOLUME_KEY, 20.0f * std::log10(clamped));
}

void AudioSourcePool::PauseAll() {
  for (ClipType type : {ClipType::Sfx, ClipType::AudioTrack})
    for (AudioSourceUnit* unit : Units(type))
      if (unit->IsPlaying()) unit->Source()->Pause();
}

void AudioSourcePool::ResumeAll() {
  // No record is kept of what PauseAll paused, so every unit is unpaused.
  for (ClipType type : {ClipType::Sfx, ClipType::AudioTrack})
    for (AudioSourceUnit* unit : Units(type)) unit->Source()->UnPause();
}

// The unit lists are left out because Initialize builds them.
void AudioSourcePool::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("trackSourcesLimit", trackSourcesLimit);
  v.Field("sfxSourcesLimit", sfxSourcesLimit);
  v.Field("trackUnit", trackUnit);
  v.Field("sfxUnit", sfxUnit);
  v.Field("audioTrackMixer", audioTrackMixer);
  v.Field("sfxMixer", sfxMixer);
}
