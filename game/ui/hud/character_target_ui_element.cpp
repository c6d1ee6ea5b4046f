/*
 * Keeps an interface marker over a character, or at the screen border with an arrow turned toward
 * it when the character is out of view. Initialize resets the look, picks the cameras and places
 * the marker once; Update places it again on each call. Place projects the character's centre to
 * the screen, decides between the two states and moves the marker toward its goal in interface
 * space.
 */
#include "ui/hud/character_target_ui_element.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "camera/camera_controller.h"
#include "characters/character_base.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "ui/screens_manager.h"

ENGINE_DEFINE_TYPE(CharacterTargetUiElement, engine::Component)

void CharacterTargetUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_borderSize", _borderSize);
  v.Field("_targetPoint", _targetPoint);
  v.Field("_arrowPoint", _arrowPoint);
  v.Field("_offscreenSwicher", _offscreenSwicher);
  v.Field("_positionLerpFactor", _positionLerpFactor);
  v.Field("_distanceToHideTarget", _distanceToHideTarget);
  v.Field("_activitySwitcher", _activitySwitcher);
}

void CharacterTargetUiElement::Initialize(CharacterBase* character) {
  // Both ways, so the switchers and the arrow start from the on-screen state.
  SetOffscreen(true);
  SetOffscreen(false);
  _character = character;
  _currentCamera = nullptr;
  if (LevelsManager* levels = LevelsManager::ExistingInstance()) {
    if (LevelBase* level = levels->CurrentLevel(); level && level->CameraController()) {
      _currentCamera = level->CameraController()->CurrentCamera();
    }
  }
  // Used when there is no level, or when its controller gives no camera.
  if (!_currentCamera) _currentCamera = engine::Camera::Main();
  ScreensManager* screens = ScreensManager::ExistingInstance();
  _uiCamera = screens ? screens->GuiCamera() : nullptr;
  Place();
}

CharacterBase* CharacterTargetUiElement::Character() const { return _character.Get(); }

void CharacterTargetUiElement::Update() { Place(); }

glm::vec3 CharacterTargetUiElement::ToInterfaceWorld(glm::vec3 screenPoint) const {
  // Without an interface camera, the screen point itself serves as the world position.
  if (const engine::Camera* camera = _uiCamera.Get()) return camera->ScreenToWorldPoint(screenPoint);
  return screenPoint;
}

void CharacterTargetUiElement::Place() {
  const CharacterBase* character = _character.Get();
  const engine::Camera* camera = _currentCamera.Get();
  engine::RectTransform* target = _targetPoint.Get();
  if (!character || !camera || !target || !character->CenterPoint()) {
    _activitySwitcher.SwitchActivity(false);
    return;
  }
  const glm::vec2 size(camera->TargetSize());
  glm::vec3 point = camera->WorldToScreenPoint(character->CenterPoint()->Position());
  // A negative depth means behind the camera: the point moves to mid-height on a side edge, which
  // counts as off screen below for a border of 0 or more.
  if (point.z < 0.0f) point = glm::vec3(point.x > 0.0f ? 0.0f : size.x, size.y * 0.5f, 0.0f);

  const float border = _borderSize;
  // Touching the border counts as off screen: at a width of 1000 with a border of 50, both 50 and
  // 950 do.
  SetOffscreen(point.x <= border || point.x >= size.x - border || point.y <= border || point.y >= size.y - border);

  glm::vec3 goal;
  if (_isOffscreen) {
    // std::clamp needs its limits in order; std::max keeps them so when the screen is smaller than
    // two borders.
    const glm::vec3 clamped(std::clamp(point.x, border, std::max(border, size.x - border)),
                            std::clamp(point.y, border, std::max(border, size.y - border)), point.z);
    goal = ToInterfaceWorld(clamped);
    // Screen y runs down; the angle is taken with y up, counter-clockwise on screen.
    const float dx = point.x - clamped.x;
    // A point above the top edge, (500, -50) with a border of 50, clamps to (500, 50): dx is 0, dy
    // is 100 and the angle is 90.
    const float dy = clamped.y - point.y;
    float angle = glm::degrees(std::atan2(dy, dx));
    if (angle < 0.0f) angle += 360.0f;
    if (engine::RectTransform* arrow = _arrowPoint.Get()) {
      arrow->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
  } else {
    goal = ToInterfaceWorld(point);
  }

  // Off screen the marker stays on at any depth; on screen it goes off at or below
  // _distanceToHideTarget.
  _activitySwitcher.SwitchActivity(point.z > _distanceToHideTarget || _isOffscreen);

  const glm::vec3 now = target->WorldPosition();
  // Covers a share of the remaining gap per call: with a factor of 0.25, a gap of 100 shrinks to
  // 75, then 56.25.
  target->SetWorldPosition(glm::mix(now, goal, _positionLerpFactor));
  engine::Transform& transform = target->GetTransform();
  glm::vec3 local = transform.LocalPosition();
  if (local.z != 0.0f) {
    // The world-space move can leave a local depth; clearing it keeps the marker in its parent's
    // plane.
    local.z = 0.0f;
    transform.SetLocalPosition(local);
  }
}

void CharacterTargetUiElement::SetOffscreen(bool isOffscreen) {
  if (_isOffscreen == isOffscreen) return;
  _isOffscreen = isOffscreen;
  _offscreenSwicher.SwitchActivity(isOffscreen);
  if (!isOffscreen) {
    // Identity rotation: clears the last angle, since Place turns the arrow only while off screen.
    if (engine::RectTransform* arrow = _arrowPoint.Get()) arrow->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  }
}
