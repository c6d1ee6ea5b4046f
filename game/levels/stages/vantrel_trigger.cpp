/*
 * Follows the nearest living enemy frame by frame and tells the thrower when that choice changes.
 * PlayerTrigger lets the base start the stage, then fetches the thrower and activates Update; the
 * win deactivates it again.
 */
#include "levels/stages/vantrel_trigger.h"

#include <limits>

#include <glm/glm.hpp>

#include "characters/character_base.h"
#include "characters/stages/vantrel_player.h"
#include "levels/level_base.h"
#include "levels/stages/vantrel_level_controller.h"

ENGINE_DEFINE_TYPE(VantrelTrigger, MinigameTrigger)

MiniGameLevelController* VantrelTrigger::LevelController() const {
  LevelBase* level = CurrentLevel();
  return level ? level->VantrelLevelController() : nullptr;
}

void VantrelTrigger::PlayerTrigger() {
  const bool wasStarted = IsStarted();
  MinigameTrigger::PlayerTrigger();
  // Goes on only when this very call started the stage. A repeated touch would otherwise reset the
  // focus, and a touch that found no controller would activate Update for nothing.
  if (wasStarted || !IsStarted()) return;
  auto* controller = dynamic_cast<VantrelLevelController*>(LevelController());
  _vantrelPlayer = controller ? controller->VantrelPlayer() : nullptr;
  _currentFocusEnemy.Reset();
  _hasFocusEnemy = false;
  _isActive = true;
}

void VantrelTrigger::LevelControllerOnCompletedEvent() {
  MinigameTrigger::LevelControllerOnCompletedEvent();
  _isActive = false;
}

CharacterBase* VantrelTrigger::NearestEnemy() const {
  VantrelPlayer* thrower = _vantrelPlayer.Get();
  if (!thrower) return nullptr;
  const glm::vec3 from = thrower->GetTransform().Position();
  CharacterBase* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::max();
  for (CharacterBase* enemy : TargetEnemies()) {
    engine::Transform* center = enemy->IsAlive() ? enemy->CenterPoint() : nullptr;
    if (!center) continue;
    const float distance = glm::distance(center->Position(), from);
    // The strict comparison keeps the earlier enemy on equal distance: 7, 4, 4 picks the second.
    // Enemies that are dead or have no centre point never get this far.
    if (distance < nearestDistance) {
      nearest = enemy;
      nearestDistance = distance;
    }
  }
  return nearest;
}

void VantrelTrigger::Update() {
  if (!_isActive) return;
  CharacterBase* nearest = NearestEnemy();
  // A focused enemy whose object is gone reads as null but still counts as a change.
  const bool focusGone = _hasFocusEnemy && !_currentFocusEnemy;
  if (nearest == _currentFocusEnemy.Get() && !focusGone) return;
  _currentFocusEnemy = nearest;
  // Lets the loss of the last enemy through exactly once. When its object is destroyed, both sides
  // of the comparison above are null, but the flag is still true, so the thrower is told to focus
  // on nothing; with the flag now false, later frames return early.
  _hasFocusEnemy = nearest != nullptr;
  if (VantrelPlayer* thrower = _vantrelPlayer.Get()) thrower->FocusOnTarget(nearest ? nearest->CenterPoint() : nullptr);
}
