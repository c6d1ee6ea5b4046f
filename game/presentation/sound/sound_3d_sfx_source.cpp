/*
 * Plays a random effect through SoundManager and sets its volume each frame from the distance to
 * the playable centre. The unit belongs to the pool and may be reused, so HeldUnit checks it
 * before each use and drops it once it is lost. Start must find the radius before the first Play,
 * because the volume depends on it.
 */
#include "presentation/sound/sound_3d_sfx_source.h"

#include <glm/geometric.hpp>

#include "core/game_container.h"
#include "core/utils/list_utills.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(Sound3dSfxSource, engine::Component)

void Sound3dSfxSource::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_sounds", _sounds);
  v.Field("_volumeCurve", _volumeCurve);
  v.Field("_sourceCollider", _sourceCollider);
  v.Field("_loop", _loop);
  v.Field("_volume", _volume);
}

void Sound3dSfxSource::Start() {
  if (engine::Collider* collider = _sourceCollider.Get()) {
    // The bounds need no physics, so the collider never has to join the world.
    _size = collider->Bounds().Size().x * 0.5f;
    collider->SetEnabled(false);
  }
  if (_size <= 0.0f) {
    engine::LogWarning("Sound3dSfxSource on " + GetSceneObject().Name() + " has no audible radius; it stays silent");
  }
  if (_loop) Play();
}

void Sound3dSfxSource::Update() {
  if (HeldUnit()) RefreshVolume();
}

// The unit lives in the pool, so a looping sound would otherwise outlast this object.
void Sound3dSfxSource::OnDestroy() { Stop(); }

void Sound3dSfxSource::Play() {
  if (_sounds.empty()) return;
  SoundManager& sound = SoundManager::Instance();
  if (HeldUnit()) sound.StopControllableSfx(_unitClip, true);
  const std::string name = ListUtills::GetRandomElement(_sounds).value_or(std::string());
  AudioSourceUnit* unit = sound.PlayControllableSfx(name, PlaybackSettings(_loop, _volume));
  _unit = engine::Ref<AudioSourceUnit>(unit);
  _unitClip = unit ? name : std::string();
  // Sets the distance volume at once rather than waiting for the next Update.
  RefreshVolume();
}

void Sound3dSfxSource::Stop() {
  if (AudioSourceUnit* unit = HeldUnit()) unit->Stop(false);
  _unit.Reset();
  _unitClip.clear();
}

void Sound3dSfxSource::SetVolume(float volume) {
  // Stored even when nothing plays; while a unit is held, Update replaces it with the distance
  // volume.
  _volume = volume;
  if (AudioSourceUnit* unit = HeldUnit()) {
    if (engine::AudioSource* source = unit->Source()) source->SetVolume(volume);
  }
}

AudioSourceUnit* Sound3dSfxSource::HeldUnit() {
  AudioSourceUnit* unit = _unit.Get();
  // A unit that is busy with a differently named clip was handed to another sound, so it must not
  // be changed from here.
  if (unit && (unit->IsFree() || unit->Name() != _unitClip)) unit = nullptr;
  if (unit == nullptr) {
    _unit.Reset();
    _unitClip.clear();
  }
  return unit;
}

void Sound3dSfxSource::RefreshVolume() { SetVolume(VolumeAtCentre()); }

float Sound3dSfxSource::VolumeAtCentre() {
  if (_size <= 0.0f) return 0.0f;
  const engine::Transform* centre = GameContainer::Instance().PlayableGameCenterPoint();
  if (centre == nullptr) return 0.0f;
  const engine::Collider* collider = _sourceCollider.Get();
  const glm::vec3 position = (collider ? collider->GetTransform() : GetTransform()).Position();
  // With a radius of 10, a distance of 4 gives 0.6, which the default linear curve returns as is;
  // a distance of 12 gives -0.2 and so silence.
  const float closeness = 1.0f - glm::distance(centre->Position(), position) / _size;
  return closeness > 0.0f ? _volumeCurve.Evaluate(closeness) : 0.0f;
}
