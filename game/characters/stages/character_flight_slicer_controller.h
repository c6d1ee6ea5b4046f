#pragma once
// The player's side of the flight-slicer stage: it holds, aims and launches the
// flying blade. The level hears from it when the blade is destroyed (the level
// is lost) and asks it to put the blade away when the stage is won.
#include <functional>

#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/routine.h"

class PlayerCharacter;

class CharacterFlightSlicerController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterFlightSlicerController)

 public:
  static constexpr float kDefaultDelayToDestroySlicer = 1.0f;  // seconds, real time

  engine::Event<> OnFlightSlicerDestroyed;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  // Drops the blade if one is held.
  void Dispose() override;

  bool HasSlicer() const { return static_cast<bool>(_currentFlightSlicer); }
  engine::SceneObject* CurrentFlightSlicer() const { return _currentFlightSlicer.Get(); }
  // The blade is destroyed by a hit: it reports its death (the level is lost).
  void KillSlicer();
  // Puts the blade away: the character is free again and, after the slicer
  // delay in real time, the callback runs and the blade's object goes.
  void DestroyFlightSlicer(std::function<void()> callback);

  bool IsReadyToLaunch() const { return _isReadyToLaunch; }
  void SetIsReadyToLaunch(bool isReady) { _isReadyToLaunch = isReady; }
  engine::Transform* LookTarget() const;

 private:
  // Forgets the blade and switches it off; its object stays until destroyed.
  void ReleaseSlicer();

  engine::Ref<engine::SceneObject> _slicerSpawnRoot;
  engine::Ref<PlayerCharacter> _character;
  engine::Ref<engine::SceneObject> _lookTarget;
  engine::Ref<engine::SceneObject> _xRotationRoot;
  float _xRotationSpeed = 0.0f;
  engine::Ref<engine::SceneObject> _yRotationRoot;
  float _yRotationSpeed = 0.0f;
  engine::Ref<engine::SceneObject> _currentFlightSlicer;
  bool _isReadyToLaunch = false;
  engine::RoutineHandle _destroyHandle;
};
