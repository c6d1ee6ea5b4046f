/*
 * Ties a button click to a game state change for as long as the screen is shown. Awake finds the
 * button, Show and Hide wire and unwire it.
 */
#include "ui/buttons/change_game_state_button.h"

#include "core/game_state_manager.h"
#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ChangeGameStateButton, engine::Component)

void ChangeGameStateButton::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_button", _button);
  v.Field("_switchState", _switchState);
}

void ChangeGameStateButton::Awake() {
  if (!_button) _button = GetSceneObject().GetComponent<engine::Button>();
}

void ChangeGameStateButton::Show() {
  if (engine::Button* button = _button.Get()) {
    // Removing first keeps a single subscription when Show runs twice without a Hide between.
    button->OnClick.Remove(this, &ChangeGameStateButton::OnClick);
    button->OnClick.Add(this, &ChangeGameStateButton::OnClick);
  }
}

void ChangeGameStateButton::Hide() {
  if (engine::Button* button = _button.Get()) button->OnClick.Remove(this, &ChangeGameStateButton::OnClick);
}

void ChangeGameStateButton::OnClick() { GameStateManager::Instance().SetGameState(_switchState); }
