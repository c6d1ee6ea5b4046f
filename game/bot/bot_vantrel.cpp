/*
 * Taps at the nearest living target of the throwing stage, aimed ahead of its walk. A tap spans
 * two steps, a down and then an up, and a countdown follows before the next. NearestTarget picks
 * the enemy, AimPoint tracks it from step to step and predicts where it will be, and WindowPoint
 * turns that into pixels or refuses. End clears the finger, the countdown and the tracked target,
 * so nothing carries over to another run.
 */
#include "bot/bot_vantrel.h"

#include <limits>

#include <glm/geometric.hpp>

#include "camera/camera_controller.h"
#include "characters/character_base.h"
#include "characters/stages/vantrel_player.h"
#include "engine/render/camera.h"
#include "levels/level_base.h"
#include "levels/level_targets_controller.h"
#include "levels/stages/vantrel_level_controller.h"

namespace {

// Gives null unless the stage is running, so Plays and Step agree on when the stage is on.
const VantrelPlayer* RunningThrower(const LevelBase& level) {
  const VantrelLevelController* stage = level.VantrelLevelController();
  if (stage == nullptr || !stage->IsRunning()) return nullptr;
  return stage->VantrelPlayer();
}

glm::vec3 CentreOf(const CharacterBase& character) {
  const engine::Transform* centre = character.CenterPoint();
  return centre ? centre->Position() : character.GetTransform().Position();
}

}  // namespace

bool BotVantrel::Plays(const LevelBase& level) const { return RunningThrower(level) != nullptr; }

void BotVantrel::Step(LevelBase& level) {
  if (_isDown) {
    _input->QueuePointer(engine::PointerPhase::Up, _downAt);
    _isDown = false;
    // Set at the up, so the countdown reaches 0 on the 15th aiming step after it, and downs are at
    // least 16 steps apart.
    _framesToTap = kFramesBetweenTaps;
    return;
  }
  const VantrelPlayer* thrower = RunningThrower(level);
  // Until the camera has turned, the player still stands and a tap throws nothing.
  if (thrower == nullptr || !thrower->GetSceneObject().ActiveInHierarchy()) return;
  const glm::vec3 from = thrower->GetTransform().Position();
  CharacterBase* target = NearestTarget(level, from);
  if (target == nullptr) return;
  // Aimed before the countdown is checked because the velocity is one frame's movement over one
  // frame's time; skipping frames here would make it too large.
  const glm::vec3 aim = AimPoint(*target, from);
  // The count runs on below zero while the aim is off the screen, so the tap goes out on the first
  // step that has a usable point.
  if (--_framesToTap > 0) return;
  const std::optional<glm::vec2> at = WindowPoint(level, aim);
  if (!at) return;
  _downAt = *at;
  _input->QueuePointer(engine::PointerPhase::Down, _downAt);
  _isDown = true;
}

void BotVantrel::End() {
  if (_isDown) _input->QueuePointer(engine::PointerPhase::Up, _downAt);
  _isDown = false;
  _framesToTap = 0;
  _tracked.Reset();
}

CharacterBase* BotVantrel::NearestTarget(const LevelBase& level, glm::vec3 thrower) {
  const LevelTargetsController* targets = level.TargetsController();
  if (targets == nullptr) return nullptr;
  CharacterBase* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (CharacterBase* character : targets->CurrentTargetCharacters()) {
    if (character == nullptr || !character->IsAlive()) continue;
    const float distance = glm::distance(CentreOf(*character), thrower);
    // A strict comparison, so of two targets at the same distance the one listed first is kept.
    if (distance < nearestDistance) {
      nearest = character;
      nearestDistance = distance;
    }
  }
  return nearest;
}

glm::vec3 BotVantrel::AimPoint(CharacterBase& target, glm::vec3 thrower) {
  const glm::vec3 at = CentreOf(target);
  const float dt = _engine->GetTime().DeltaTime();
  // A target just picked has no earlier position to compare with, and a frame of no length would
  // divide by zero; both aim at where the enemy stands.
  if (_tracked.Get() == &target && dt > 0.0f) {
    _trackedVelocity = (at - _trackedAt) / dt;
  } else {
    _tracked = engine::Ref<CharacterBase>(&target);
    _trackedVelocity = glm::vec3(0.0f);
  }
  _trackedAt = at;
  // An enemy 9 m away gives 9 / 18 = 0.5 s of flight, so one walking 2 m/s along x is aimed at 1 m
  // ahead. The flight is measured to its present place, and vertical movement is left out.
  const float flightTime = glm::distance(at, thrower) / kBladeSpeed;
  return at + glm::vec3(_trackedVelocity.x, 0.0f, _trackedVelocity.z) * flightTime;
}

std::optional<glm::vec2> BotVantrel::WindowPoint(const LevelBase& level, glm::vec3 world) const {
  const ::CameraController* rig = level.CameraController();
  const engine::Camera* camera = rig ? rig->CurrentCamera() : nullptr;
  if (camera == nullptr) return std::nullopt;
  const glm::vec3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0.0f) return std::nullopt;  // behind the camera: wait for the thrower to turn
  const glm::vec2 size(_input->WindowSize());
  // A point inside the margin or off the window gives no tap, rather than one moved to the edge
  // that would miss the enemy.
  if (screen.x < kEdgeMargin || screen.y < kEdgeMargin || screen.x > size.x - kEdgeMargin ||
      screen.y > size.y - kEdgeMargin) {
    return std::nullopt;
  }
  return glm::vec2(screen.x, screen.y);
}
