#pragma once
// A marker over one target character. It follows the character's centre on
// screen and, when the target leaves the screen (or is behind the camera), sits
// on the border with an arrow turned toward it. A near target in plain view
// carries no marker.
#include <glm/glm.hpp>

#include "core/utils/scene_objects_switcher.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

class CharacterBase;

class CharacterTargetUiElement : public engine::Component {
  ENGINE_TYPE(CharacterTargetUiElement)

 public:
  void Initialize(CharacterBase* character);
  CharacterBase* Character() const;
  bool IsOffscreen() const { return _isOffscreen; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  void Place();
  void SetOffscreen(bool isOffscreen);
  // Screen points are window pixels, y down; the interface camera turns them into
  // its world, and an overlay canvas takes them as they are.
  glm::vec3 ToInterfaceWorld(glm::vec3 screenPoint) const;

  float _borderSize = 60.0f;  // pixels
  engine::Ref<engine::RectTransform> _targetPoint;
  engine::Ref<engine::RectTransform> _arrowPoint;
  SceneObjectsSwitcher _offscreenSwicher;
  float _positionLerpFactor = 0.3f;
  float _distanceToHideTarget = 6.0f;  // metres in front of the camera
  SceneObjectsSwitcher _activitySwitcher;

  engine::Ref<engine::Camera> _currentCamera;
  engine::Ref<engine::Camera> _uiCamera;
  bool _isOffscreen = false;
  engine::Ref<CharacterBase> _character;
};
