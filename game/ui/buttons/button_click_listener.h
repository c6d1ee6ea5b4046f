#pragma once
// While enabled, each click on _button sends _key on the event bus with no
// parameters.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"

class ButtonClickListener : public engine::Component {
  ENGINE_TYPE(ButtonClickListener)

 public:
  const std::string& Key() const { return _key; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClick();

  std::string _key;
  engine::Ref<engine::Button> _button;
};
