#pragma once
// Which sounds a death of these kill types plays (one of them, at random).
#include <string>
#include <vector>

#include "characters/health/character_kill_type.h"

namespace engine {
class FieldVisitor;
}

struct KillSoundInfo {
  std::vector<CharacterKillType> KillTypes;
  std::vector<std::string> Sounds;  // sound names

  void Reflect(engine::FieldVisitor& v);
};
