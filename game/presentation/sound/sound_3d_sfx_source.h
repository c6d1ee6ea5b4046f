#pragma once
// A placed object's sound: one of `_sounds`, played as a controllable effect
// whose loudness follows `_volumeCurve` of the closeness of the playable centre,
// from 1 at the object to 0 at `_size` (half the x-extent of `_sourceCollider`,
// which only marks the audible radius and stays disabled).
#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/physics/collider.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene.h"
#include "presentation/sound/audio_source_unit.h"

class Sound3dSfxSource : public engine::Component {
  ENGINE_TYPE(Sound3dSfxSource)

 public:
  // A random one of `_sounds`, after fading out the one playing now.
  void Play();
  // At once, without a fade.
  void Stop();

  float Volume() const { return _volume; }
  void SetVolume(float volume);

  // The audible radius found at start.
  float Size() const { return _size; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The held unit, or null once it is free (or was taken over by another clip).
  AudioSourceUnit* HeldUnit();
  void RefreshVolume();
  float VolumeAtCentre();

  std::vector<std::string> _sounds;
  engine::AnimationCurve _volumeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::Collider> _sourceCollider;
  bool _loop = false;
  float _volume = 1.0f;
  float _size = 0.0f;

  engine::Ref<AudioSourceUnit> _unit;
  std::string _unitClip;
};
