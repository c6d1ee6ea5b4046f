/*
 * Keeps an ordered list of marked characters and announces each addition and removal. Characters
 * enter through AddTargetCharacter and leave when the level's OnEnemyKilled event, heard between
 * Initialize and Dispose, names them.
 */
#include "levels/level_targets_controller.h"

#include <algorithm>

#include "characters/character_base.h"
#include "engine/assets/field_visitor.h"
#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(LevelTargetsController, engine::Component)

void LevelTargetsController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_level", _level);
}

void LevelTargetsController::Initialize() {
  // Drops any earlier subscription first, so a repeated Initialize does not handle each kill
  // twice.
  Dispose();
  if (LevelBase* level = _level.Get()) {
    level->OnEnemyKilled.Add(this, &LevelTargetsController::OnEnemyKilled);
    // Remembers the level actually subscribed to, so Dispose unsubscribes from that one even if
    // _level has changed.
    _subscribedLevel = engine::Ref<LevelBase>(level);
  }
}

void LevelTargetsController::Dispose() {
  if (LevelBase* level = _subscribedLevel.Get()) level->OnEnemyKilled.Remove(this, &LevelTargetsController::OnEnemyKilled);
  _subscribedLevel.Reset();
}

void LevelTargetsController::AddTargetCharacter(CharacterBase* character) {
  if (!character) return;
  _currentTargetCharacters.emplace_back(character);
  OnCharacterAdded.Invoke(character);
}

std::vector<CharacterBase*> LevelTargetsController::CurrentTargetCharacters() const {
  std::vector<CharacterBase*> live;
  for (const engine::Ref<CharacterBase>& target : _currentTargetCharacters) {
    if (CharacterBase* character = target.Get()) live.push_back(character);
  }
  return live;
}

void LevelTargetsController::OnEnemyKilled(CharacterBase* character) {
  const auto it = std::find_if(_currentTargetCharacters.begin(), _currentTargetCharacters.end(),
                               [character](const engine::Ref<CharacterBase>& target) { return target.Get() == character; });
  if (it == _currentTargetCharacters.end()) return;
  // Erased before the event, so listeners that read CurrentTargetCharacters already see the
  // shorter list.
  _currentTargetCharacters.erase(it);
  OnCharacterRemoved.Invoke(character);
}
