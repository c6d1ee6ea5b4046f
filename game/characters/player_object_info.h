#pragma once
// The scene objects of one switchable player group (weapon models, circle, idle effect).
#include <vector>

#include "characters/character_types.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {
class FieldVisitor;
}

struct PlayerObjectInfo {
  PlayerObjectActivityType Type = PlayerObjectActivityType::None;
  std::vector<engine::Ref<engine::SceneObject>> Objects;

  void Reflect(engine::FieldVisitor& v);
};
