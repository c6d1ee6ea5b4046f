#pragma once
// An interface piece with an enabled and a disabled look, switched by its owner.
#include "engine/scene/scene.h"

class SwitchableUiElementBase : public engine::Component {
  ENGINE_TYPE(SwitchableUiElementBase)

 public:
  virtual void SwitchActivity(bool isActive) = 0;
};
