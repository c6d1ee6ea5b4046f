#pragma once
// Marks the point of an enemy that the first-person player looks at.
#include "engine/scene/component.h"

class LookObject : public engine::Component {
  ENGINE_TYPE(LookObject)
};
