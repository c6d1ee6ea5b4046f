#pragma once
#include <vector>

#include "engine/assets/data_asset.h"
#include "levels/key_card_info.h"

class KeyCardsSettings : public engine::DataAsset {
  ENGINE_TYPE(KeyCardsSettings)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // The first entry of that type, or an empty record.
  KeyCardInfo GetKeyCardInfo(KeyCardType type) const;

 private:
  std::vector<KeyCardInfo> _keyCardInfos;
};
