#pragma once
#include <string>

#include "engine/assets/field_visitor.h"
#include "levels/key_card_type.h"

// The look of one kind of key card in the interface.
struct KeyCardInfo {
  KeyCardType CardType = KeyCardType::None;
  std::string CardSprite;  // sprite path

  void Reflect(engine::FieldVisitor& v) {
    v.Field("CardType", CardType);
    v.Field("CardSprite", CardSprite);
  }
};
