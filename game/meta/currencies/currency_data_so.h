#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/data_asset.h"
#include "engine/assets/field_visitor.h"

namespace Olvaren::ResourcesFramework {

// One currency as authored: what a new player starts with and its picture.
class CurrencyDataSO : public engine::DataAsset {
  ENGINE_TYPE(CurrencyDataSO)

 public:
  void Reflect(engine::FieldVisitor& v) override {
    engine::DataAsset::Reflect(v);
    v.Field("defaultValue", defaultValue);
    v.Field("_icon", _icon);
  }

  // Sprite resource path, as UiImage::SetSprite takes it.
  const std::string& Icon() const { return _icon; }

  int32_t defaultValue = 0;

 private:
  std::string _icon;
};

}  // namespace Olvaren::ResourcesFramework
