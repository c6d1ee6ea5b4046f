#pragma once
// The one-time touch tutorial of a match: shown only when the game screen comes up
// at the start of a match, it fades its prompt out a little after the first touch.
#include <string>

#include "core/events/i_event_handler.h"
#include "engine/scene/scene.h"
#include "ui/components/delayed_show_ui_element.h"
#include "ui/i_screen_component.h"

class GameTutorialUiController : public engine::Component, public IScreenComponent, public IEventHandler {
  ENGINE_TYPE(GameTutorialUiController)

 public:
  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* info) override;
  void Show() override;
  void Hide() override;

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;
  void SwitchTutorialRootVisibility(bool isVisible);

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void Unsubscribe();

  engine::Ref<engine::SceneObject> _tutorialObjectRoot;
  engine::Ref<DelayedShowUiElement> _tutorialUiElement;
  float _delayToHideTutorialElement = 0.0f;  // seconds
  std::string _touchKey;
  bool _isSubscribed = false;
};
