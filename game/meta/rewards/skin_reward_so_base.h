#pragma once
// One skin as a reward: collecting it makes the skin owned in its store. The
// shop-facing parts of a skin (its look, the ways to get it) belong with the skins.
#include <string>

#include "engine/assets/field_visitor.h"
#include "meta/rewards/customizable_reward_so.h"
#include "meta/rewards/reward_types.h"
#include "meta/rewards/skin_value.h"

template <class THandler>
class SkinRewardSOBase : public Olvaren::ResourcesFramework::CustomizableRewardSO<THandler, SkinValue> {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    Olvaren::ResourcesFramework::CustomizableRewardSO<THandler, SkinValue>::Reflect(v);
    v.Field("_skin", _skin);
    v.Field("_skinName", _skinName);
    v.Field("_weight", _weight);
    v.Field("_sprite", _sprite);
  }

  // The skin category, such as "Default".
  virtual std::string SkinType() const = 0;

  bool CanCollect() const override { return !this->Handler().HasResource(_skin); }
  float RewardWeight() const override { return _weight; }
  std::string RewardType() const override { return std::string(Olvaren::ResourcesFramework::RewardTypes::Skin); }
  std::string Icon() const override { return _sprite; }
  std::string Text() const override { return _skinName; }
  SkinValue DataForAdd() const override { return _skin; }

 private:
  SkinValue _skin;  // progress 0: the skin itself
  std::string _skinName;
  float _weight = 0.0f;
  std::string _sprite;  // sprite resource path
};
