/*
 * Creates and destroys target markers in step with the level's targets controller. Show takes the
 * current level's controller, subscribes to its two events and then builds markers for the
 * characters already there; Hide undoes both. AddTarget and RemoveTarget change
 * _characterTargetsUi as the events come in. Each Show needs a Hide before the next one, because
 * AddTarget does not look for an existing marker of the same character.
 */
#include "ui/hud/characters_targets_ui_controller.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"
#include "levels/level_targets_controller.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(CharactersTargetsUiController, engine::Component)

void CharactersTargetsUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_characterTargetUiElementTemplate", _characterTargetUiElementTemplate);
  v.Field("_targetsRoot", _targetsRoot);
}

void CharactersTargetsUiController::Show() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  _targetsController = level ? level->TargetsController() : nullptr;
  LevelTargetsController* targets = _targetsController.Get();
  // With no manager, level or targets controller, nothing is subscribed and no marker is made;
  // Hide then finds a null ref and has nothing to remove.
  if (!targets) return;
  targets->OnCharacterAdded.Add(this, &CharactersTargetsUiController::AddTarget);
  targets->OnCharacterRemoved.Add(this, &CharactersTargetsUiController::RemoveTarget);
  // The events tell only of later changes, so characters that are targets already are passed to
  // the handler by hand.
  for (CharacterBase* character : targets->CurrentTargetCharacters()) AddTarget(character);
}

void CharactersTargetsUiController::Hide() {
  // The markers go even if the targets controller is gone, as the list does not depend on it. A
  // ref that yields null is just popped.
  while (!_characterTargetsUi.empty()) {
    if (CharacterTargetUiElement* marker = _characterTargetsUi.back().Get()) engine::Destroy(marker->GetSceneObject());
    _characterTargetsUi.pop_back();
  }
  if (LevelTargetsController* targets = _targetsController.Get()) {
    targets->OnCharacterAdded.Remove(this, &CharactersTargetsUiController::AddTarget);
    targets->OnCharacterRemoved.Remove(this, &CharactersTargetsUiController::RemoveTarget);
  }
  _targetsController = nullptr;
}

void CharactersTargetsUiController::AddTarget(CharacterBase* character) {
  if (!_characterTargetUiElementTemplate) {
    engine::LogWarning("CharactersTargetsUiController on '" + GetSceneObject().Name() + "' has no marker template");
    return;
  }
  engine::SceneObject* root = _targetsRoot.Get();
  engine::SceneObject& copy =
      engine::Instantiate(*_characterTargetUiElementTemplate, root ? &root->GetTransform() : &GetTransform());
  auto* marker = copy.GetComponent<CharacterTargetUiElement>();
  if (!marker) {
    engine::LogWarning("The marker template of '" + GetSceneObject().Name() + "' has no CharacterTargetUiElement");
    // The copy is already in the scene here; without this it would stay there with no list entry
    // to remove it by.
    engine::Destroy(copy);
    return;
  }
  marker->Initialize(character);
  _characterTargetsUi.emplace_back(marker);
}

void CharactersTargetsUiController::RemoveTarget(CharacterBase* character) {
  for (auto it = _characterTargetsUi.begin(); it != _characterTargetsUi.end(); ++it) {
    CharacterTargetUiElement* marker = it->Get();
    if (!marker || marker->Character() != character) continue;
    // Erasing invalidates the iterator, so the loop has to end here. Only the first marker of the
    // character is taken.
    _characterTargetsUi.erase(it);
    engine::Destroy(marker->GetSceneObject());
    return;
  }
}

std::vector<CharacterTargetUiElement*> CharactersTargetsUiController::Markers() const {
  std::vector<CharacterTargetUiElement*> markers;
  for (const auto& marker : _characterTargetsUi) {
    if (CharacterTargetUiElement* live = marker.Get()) markers.push_back(live);
  }
  return markers;
}
