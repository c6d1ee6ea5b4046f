#pragma once
// A state entity is shown exactly while the game state equals its `_gameState`:
// it switches its scene object on, and points the camera at its camera key. Its
// object is switched off as soon as the entity is made, before any state change.
#include <string>

#include "core/game_container.h"
#include "core/game_state.h"
#include "core/game_state_manager.h"
#include "core/scene_singleton.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/ref.h"

template <class T>
class GameStateEntity : public SceneSingleton<T> {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    SceneSingleton<T>::Reflect(v);
    v.Field("_stateObject", _stateObject);
    v.Field("_gameState", _gameState);
    v.Field("_cameraType", _cameraType);
  }

  void Initialize() override {
    SceneSingleton<T>::Initialize();
    GameStateManager::Instance().OnGameStateChanged.Add(this, &GameStateEntity::OnGameStateChanged);
    SwitchActivity(false, true);
  }

  bool IsShown() const { return _isActive; }

 protected:
  virtual void Show() {
    SwitchActivity(true, false);
    ICameraService* camera = GameContainer::Instance().GetCameraController();
    if (camera && camera->CurrentCameraType() != _cameraType) camera->SetNewCameraInfo(_cameraType);
  }

  virtual void Hide() { SwitchActivity(false, false); }

  virtual void SwitchActivity(bool isActive, bool /*isInitialize*/) {
    _isActive = isActive;
    if (engine::SceneObject* stateObject = _stateObject.Get()) stateObject->SetActive(isActive);
  }

  engine::Ref<engine::SceneObject> _stateObject;
  GameState _gameState = GameState::None;
  std::string _cameraType;
  bool _isActive = false;

 private:
  void OnGameStateChanged(GameState state) {
    if (state == _gameState) {
      if (!_isActive) Show();
    } else if (_isActive) {
      Hide();
    }
  }
};
