#pragma once
// One condition of a key-card door: at least Count cards of Type.
#include "levels/key_card_type.h"

namespace engine {
class FieldVisitor;
}

struct OpenKeyCardInfo {
  KeyCardType Type = KeyCardType::None;
  int Count = 0;

  void Reflect(engine::FieldVisitor& v);
};
