#pragma once
// Sets the game state to _switchState when its button is clicked, but only while
// its screen is shown: the click is wired on show and unwired on hide.
#include "core/game_state.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "ui/i_screen_component.h"

class ChangeGameStateButton : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(ChangeGameStateButton)

 public:
  GameState SwitchState() const { return _switchState; }

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}
  void Show() override;
  void Hide() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  void OnClick();

  engine::Ref<engine::Button> _button;
  GameState _switchState = GameState::None;
};
