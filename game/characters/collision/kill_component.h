#pragma once
// Marks a body collider that the first-person look ignores.
#include "engine/scene/component.h"

class KillComponent : public engine::Component {
  ENGINE_TYPE(KillComponent)
};
