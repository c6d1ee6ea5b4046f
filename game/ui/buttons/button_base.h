#pragma once
// The base of button behaviours: when its object starts it wires the button's
// click (its own object's button unless one is set) to Click. The wiring lives
// as long as the button does. Subclasses extend Click, calling the base first.
#include "engine/scene/scene.h"
#include "engine/ui/button.h"

class ButtonBase : public engine::Component {
  ENGINE_TYPE(ButtonBase)

 public:
  engine::Button* GetButton() const { return button.Get(); }

  virtual void Click() {}

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<engine::Button> button;
};
