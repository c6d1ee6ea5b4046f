#pragma once
// The player's side of the flight-slicer stage: it holds, aims and launches the
// flying blade. The level hears from it when the blade is destroyed (the level
// is lost) and asks it to put the blade away when the stage is won.
//  - Aiming: drags of the targeting reader turn the aiming roots (yaw by
//    horizontal, pitch by vertical drags); the look target's forward is where
//    the blade will fly. Lifting the finger launches once the stage says the
//    blade is ready.
//  - The blade leaves the hand on the throwing animation's "Player/Throw".
//  - Dispose lets go of everything: the bus key, the targeting reader and the
//    blade, so nothing of a level's player outlives it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/events/i_event_handler.h"
#include "core/i_full_inititable.h"
#include "engine/assets/template.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/routine.h"

class ControllableFlightSlicer;
class InputReaderBase;
class PlayerCharacter;

class CharacterFlightSlicerController : public engine::Component, public IEventHandler, public IFullInititable {
  ENGINE_TYPE(CharacterFlightSlicerController)

 public:
  engine::Event<> OnFlightSlicerDestroyed;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  void Dispose() override;

  // The blade appears in the hand and aiming starts; the character stands still.
  void SpawnFlightSlicer();
  // Puts the blade away: the character is free again and, after the slicer
  // delay in real time, the callback runs and the blade's object goes.
  void DestroyFlightSlicer(std::function<void()> callback);
  // The blade is destroyed by a hit: it reports its death (the level is lost).
  void KillSlicer();
  // The character prepares the throw, or breaks it off.
  void SwitchTargeting(bool isTargeting);
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

  bool HasSlicer() const;
  ControllableFlightSlicer* CurrentFlightSlicer() const;
  bool IsReadyToLaunch() const { return _isReadyToLaunch; }
  void SetIsReadyToLaunch(bool isReady) { _isReadyToLaunch = isReady; }
  // Thrown, waiting for the animation to let the blade go.
  bool IsThrowing() const { return _isWaitingForThrow; }
  engine::Transform* LookTarget() const;

 protected:
  void OnDestroy() override { Dispose(); }

 private:
  void SwitchTargetingInput(bool isActive);
  void OnTargetingDrag(glm::vec2 delta);
  void OnTargetingPointerDown();
  void OnTargetingPointerUp();
  void Launch();
  void ReleaseBlade();
  void OnSlicerDeath();
  // The blade stops reading input and no longer reports its death here.
  void DisposeSlicer();
  void StopWaitingForThrow();
  void SwitchAimingPicture(bool isDragging) const;

  std::shared_ptr<const engine::Template> _flightSlicerTemplate;
  engine::Ref<engine::SceneObject> _slicerSpawnRoot;
  engine::Ref<PlayerCharacter> _character;
  engine::Ref<InputReaderBase> _targetingInputReader;
  engine::Ref<engine::SceneObject> _lookTarget;
  engine::Ref<engine::SceneObject> _xRotationRoot;
  float _xRotationSpeed = 0.0f;  // degrees per pixel
  engine::Ref<engine::SceneObject> _yRotationRoot;
  float _yRotationSpeed = 0.0f;  // degrees per pixel
  engine::Ref<ControllableFlightSlicer> _currentFlightSlicer;
  bool _isReadyToLaunch = false;
  bool _isTargetingInputActive = false;
  bool _isWaitingForThrow = false;
  bool _isSlicerWired = false;
  engine::RoutineHandle _destroyHandle;
};
