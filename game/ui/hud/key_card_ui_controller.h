#pragma once
// The key cards of the level: one element per kind present, made on first need
// and reused by later levels; kinds the current level lacks stay hidden.
#include <map>
#include <memory>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "levels/level_base.h"
#include "ui/hud/key_card_ui_element.h"
#include "ui/i_screen_component.h"

class KeyCardUiController : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(KeyCardUiController)

 public:
  void Create() override {}
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override;

  // Null when no card of that kind was shown yet.
  KeyCardUiElement* Element(KeyCardType type) const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  void SetCard(KeyCardType type, LevelBase::KeyCardsCount count);
  void OnCardNotFound(KeyCardType type);

  std::shared_ptr<const engine::Template> _keyCardUiElementTemplate;
  engine::Ref<engine::SceneObject> _keyCardsRoot;

  std::map<KeyCardType, engine::Ref<KeyCardUiElement>> _keyCardUiElements;
  engine::Ref<LevelBase> _level;
};
