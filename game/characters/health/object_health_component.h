#pragma once
// Health for things that are not characters (breakables): full at its start,
// without an owner to initialise it.
#include "characters/health/health_component.h"

class ObjectHealthComponent : public HealthComponent {
  ENGINE_TYPE(ObjectHealthComponent)

 protected:
  void Start() override;
};
