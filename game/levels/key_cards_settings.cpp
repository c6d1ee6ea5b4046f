/*
 * Finds the interface look of a card type by a linear search over the listed entries.
 */
#include "levels/key_cards_settings.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(KeyCardsSettings, engine::DataAsset)

void KeyCardsSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("_keyCardInfos", _keyCardInfos);
}

// Returns a copy; a type that is not listed gives CardType None and an empty sprite path.
KeyCardInfo KeyCardsSettings::GetKeyCardInfo(KeyCardType type) const {
  const auto it = std::find_if(_keyCardInfos.begin(), _keyCardInfos.end(),
                               [type](const KeyCardInfo& info) { return info.CardType == type; });
  return it == _keyCardInfos.end() ? KeyCardInfo{} : *it;
}
