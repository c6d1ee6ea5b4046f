/*
 * Keeps one card element per KeyCardType in step with the current level. Show hides the elements
 * left from before, subscribes to the level's events and replays the counts it already holds
 * through SetCard. SetCard makes an element if the type has none and otherwise updates the kept
 * one. Hide drops the subscriptions but leaves the elements in the map for the next Show.
 */
#include "ui/hud/key_card_ui_controller.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(KeyCardUiController, engine::Component)

void KeyCardUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_keyCardUiElementTemplate", _keyCardUiElementTemplate);
  v.Field("_keyCardsRoot", _keyCardsRoot);
}

void KeyCardUiController::Show() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  _level = levels ? levels->CurrentLevel() : nullptr;
  // This comes before the level check, so that cards of an earlier level are hidden even when
  // there is no current one.
  for (auto& [type, element] : _keyCardUiElements) {
    if (KeyCardUiElement* card = element.Get()) card->GetSceneObject().SetActive(false);
  }
  LevelBase* level = _level.Get();
  if (!level) return;
  level->OnKeyCardsCountChanged.Add(this, &KeyCardUiController::SetCard);
  level->OnKeyCardNotFound.Add(this, &KeyCardUiController::OnCardNotFound);
  for (const auto& [type, count] : level->PickedKeyCards()) SetCard(type, count);
}

void KeyCardUiController::Hide() {
  if (LevelBase* level = _level.Get()) {
    level->OnKeyCardsCountChanged.Remove(this, &KeyCardUiController::SetCard);
    level->OnKeyCardNotFound.Remove(this, &KeyCardUiController::OnCardNotFound);
  }
  _level = nullptr;
}

KeyCardUiElement* KeyCardUiController::Element(KeyCardType type) const {
  const auto it = _keyCardUiElements.find(type);
  return it == _keyCardUiElements.end() ? nullptr : it->second.Get();
}

void KeyCardUiController::SetCard(KeyCardType type, LevelBase::KeyCardsCount count) {
  KeyCardUiElement* card = Element(type);
  // Null means either a type not seen yet or a ref whose element is gone. Both make a new element,
  // and the map assignment below replaces the dead ref.
  if (!card) {
    if (!_keyCardUiElementTemplate) {
      engine::LogWarning("KeyCardUiController on '" + GetSceneObject().Name() + "' has no card template");
      return;
    }
    engine::SceneObject* root = _keyCardsRoot.Get();
    engine::SceneObject& copy = engine::Instantiate(*_keyCardUiElementTemplate, root ? &root->GetTransform() : &GetTransform());
    card = copy.GetComponent<KeyCardUiElement>();
    if (!card) {
      engine::LogWarning("The card template of '" + GetSceneObject().Name() + "' has no KeyCardUiElement");
      engine::Destroy(copy);
      return;
    }
    _keyCardUiElements[type] = card;
    // Runs once per element, since the picture depends on the type alone; the count below is
    // written on each call.
    card->Initialize(type);
  }
  card->SetText(count);
  card->GetSceneObject().SetActive(true);
}

void KeyCardUiController::OnCardNotFound(KeyCardType type) {
  // A type that has no element yet has nothing to shake, so the event is ignored.
  if (KeyCardUiElement* card = Element(type)) card->Shake();
}
