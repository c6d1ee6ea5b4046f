#pragma once
// One switch of a player object group, authored in lists on the level and the
// play modes.
#include "characters/character_types.h"

namespace engine {
class FieldVisitor;
}

struct PlayerObjectSwitchInfo {
  PlayerObjectActivityType Type = PlayerObjectActivityType::None;
  bool IsActive = false;

  void Reflect(engine::FieldVisitor& v);
};
