#pragma once
// The character-slicing stage on the level's side: a struck enemy is cut by
// swipes across the screen for a short window. The level never initialises
// it; the player's slicing strike activates it.
//  - The window runs `_attackTime` seconds of real time from the first press.
//  - Each release sends one invisible blade from the swipe's first hit on the
//    cutting board to its last; a release with no recorded start cuts nothing.
//  - Dispose closes an open window at once (no camera switch, no screen), so a
//    level torn down mid-window leaves no slow time, no blocked player and no
//    reader on the bus.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "core/i_full_inititable.h"
#include "core/time_change_info.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/time/routine.h"

class CharacterBase;
class InputReaderBase;
class LevelBase;

class CharacterSlicingLevelController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterSlicingLevelController)

 public:
  using Callback = std::function<void()>;

  static constexpr int kDefaultSlicingLayer = 14;
  static constexpr float kDefaultDelayBetweenSlices = 0.1f;  // seconds
  static constexpr float kFocusDelay = 0.1f;                 // seconds, real time
  static constexpr float kSwipeDuration = 0.1f;              // seconds
  static constexpr float kBladeLifeTime = 2.0f;              // seconds
  static constexpr float kTrailLifeTime = 1.0f;              // seconds
  static constexpr float kBoardReach = 10.0f;                // metres
  static constexpr float kBoardOffset = 0.01f;               // metres, towards the camera
  static constexpr float kNoPointTolerance = 0.01f;          // metres, per axis

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  void Dispose() override;

  // The player's sword struck a Slicing enemy; ignored while a slicing runs.
  void Activate(CharacterBase& characterBase);
  // Ends the window; `callback` (may be empty) runs when the camera is back.
  void Deactivate(Callback callback = {});

  // From the activation to the end of the window.
  bool IsActive() const { return static_cast<bool>(_slicingCharacter); }
  // The input reader is on: swipes are read.
  bool IsWindowOpen() const { return _isWindowOpen; }
  // The window's first press came: its end is counting.
  bool IsDownButton() const { return _isDownButton; }
  CharacterBase* SlicingCharacter() const { return _slicingCharacter.Get(); }
  engine::SceneObject* CurrentCuttingBoard() const { return _currentCuttingBoard.Get(); }
  const std::optional<glm::vec3>& StartPoint() const { return _startPoint; }
  glm::vec3 EndPoint() const { return _endPoint; }

 private:
  void OnCameraFocused();
  void PlaceCuttingBoard();
  void BeginWindow();
  // Everything Deactivate undoes but the camera and the screen.
  void CloseWindow();
  void OnPress();
  void OnDrag(glm::vec2 drag);
  void OnRelease();
  void SendBlade(glm::vec3 from, glm::vec3 to);
  void SendTrail(glm::vec3 from, glm::vec3 to);
  void StopPending(engine::RoutineHandle& handle);
  // The authored level, else the one this stage is placed in.
  LevelBase* Level() const;
  engine::Transform* CameraTransform() const;
  glm::vec3 CameraControllerPosition() const;

  engine::Ref<LevelBase> _level;
  std::shared_ptr<const engine::Template> _slicerTemplate;
  float _attackTime = 1.0f;  // seconds, real time
  TimeChangeInfo _timeChangeInfo = TimeChangeInfo::DefaultSlowMo;
  std::shared_ptr<const engine::Template> _cuttingBoardTemplate;
  std::shared_ptr<const engine::Template> _sliceFXTemplate;
  engine::Ref<InputReaderBase> _inputReader;
  engine::LayerMask _draggingLayerMask = engine::LayerMask{1} << kDefaultSlicingLayer;
  engine::LayerMask _cuttingBoardSpawnLayerMask = engine::LayerMask{1} << kDefaultSlicingLayer;
  std::string _cameraType;
  bool _isTutorialSlicing = false;
  float _characterDelayBetweenSlices = kDefaultDelayBetweenSlices;

  std::optional<glm::vec3> _startPoint;  // none: the swipe has no start yet
  glm::vec3 _endPoint{0.0f};
  engine::Ref<engine::SceneObject> _currentCuttingBoard;
  bool _isDownButton = false;
  std::string _prevCameraType;
  engine::Ref<CharacterBase> _slicingCharacter;
  float _delayBetweenSlicesBefore = 0.0f;  // seconds

  bool _isWindowOpen = false;
  engine::RoutineHandle _focusDelay;
  engine::RoutineHandle _windowEnd;
};
