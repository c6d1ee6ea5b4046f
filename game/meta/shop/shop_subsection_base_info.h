#pragma once
// ShopSubsectionBaseInfo<THandler, TReward, TSkinInfo>: one authored block of a
// shop section: its title, its skins in order, and its height in interface units.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"

template <class THandler, class TReward, class TSkinInfo>
struct ShopSubsectionBaseInfo {
  std::string SubsectionName;
  std::vector<std::shared_ptr<TReward>> SubsectionSkins;
  float Height = 0.0f;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("SubsectionName", SubsectionName);
    v.Field("SubsectionSkins", SubsectionSkins);
    v.Field("Height", Height);
  }
};
