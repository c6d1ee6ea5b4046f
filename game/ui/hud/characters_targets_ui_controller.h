#pragma once
// Keeps one marker per current target of the level: markers come and go with
// the targets controller's events while the screen shows.
#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/hud/character_target_ui_element.h"
#include "ui/i_screen_component.h"

class CharacterBase;
class LevelTargetsController;

class CharactersTargetsUiController : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(CharactersTargetsUiController)

 public:
  void Create() override {}
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override;

  // Live markers, in the order they were added.
  std::vector<CharacterTargetUiElement*> Markers() const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void AddTarget(CharacterBase* character);
  void RemoveTarget(CharacterBase* character);

  std::shared_ptr<const engine::Template> _characterTargetUiElementTemplate;
  engine::Ref<engine::SceneObject> _targetsRoot;

  engine::Ref<LevelTargetsController> _targetsController;
  std::vector<engine::Ref<CharacterTargetUiElement>> _characterTargetsUi;
};
