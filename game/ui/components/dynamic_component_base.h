#pragma once
// The base of press effects: while enabled it hears the pointer-down, pointer-up
// and click of every listener in _buttonListeners and hands them to the
// overridable steps (empty here).
#include <vector>

#include "engine/scene/scene.h"
#include "ui/buttons/button_listener.h"

class DynamicComponentBase : public engine::Component {
  ENGINE_TYPE(DynamicComponentBase)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
  virtual void OnPointerClick() {}

 private:
  void HandleDown() { OnPointerDown(); }
  void HandleUp() { OnPointerUp(); }
  void HandleClick() { OnPointerClick(); }

  std::vector<engine::Ref<ButtonListener>> _buttonListeners;
};
