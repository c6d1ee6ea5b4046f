/*
 * Keeps only authored data here and asks the handler for everything that changes: ownership, the
 * worn skin and progress. There are two ways in. The plain Collect sends _skin through DataForAdd;
 * the one with arguments sends progress first and then, if asked, lets TryCollect compare the
 * stored total with the target and fall through to the plain Collect.
 */
#pragma once
// One skin as a reward: collecting it makes the skin owned in its store;
// progress towards it (advertisements watched) is collected separately and
// turns into the skin once it reaches the first way to get it.
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "meta/rewards/customizable_reward_so.h"
#include "meta/rewards/reward_types.h"
#include "meta/rewards/skin_value.h"
#include "meta/skins/i_skin_reward.h"

// THandler must offer HasResource, AddResource, UsedSkin, GetSkinProgressInfo and Use, keyed by
// the skin's value or id.
template <class THandler, class TSkinInfo>
class SkinRewardSOBase : public Olvaren::ResourcesFramework::CustomizableRewardSO<THandler, SkinValue>,
                         public ISkinReward {
  using Base = Olvaren::ResourcesFramework::CustomizableRewardSO<THandler, SkinValue>;

 public:
  using Base::Collect;

  void Reflect(engine::FieldVisitor& v) override {
    Base::Reflect(v);
    v.Field("_skin", _skin);
    v.Field("_skinName", _skinName);
    v.Field("_weight", _weight);
    v.Field("_sprite", _sprite);
    v.Field("_inactiveSprite", _inactiveSprite);
    v.Field("_skinGetInfos", _skinGetInfos);
    v.Field("_skinInfo", _skinInfo);
  }

  bool CanCollect() const override { return !this->Handler().HasResource(_skin); }
  float RewardWeight() const override { return _weight; }
  std::string RewardType() const override { return std::string(Olvaren::ResourcesFramework::RewardTypes::Skin); }
  std::string Icon() const override { return _sprite; }
  std::string Text() const override { return _skinName; }
  SkinValue DataForAdd() const override { return _skin; }

  const std::string& InactiveSprite() const { return _inactiveSprite; }
  const std::string& SkinId() const { return _skin.SkinId; }

  // Compares ids alone; CurrentSkinState also demands ownership.
  bool IsUsed() const override { return this->Handler().UsedSkin() == _skin.SkinId; }
  SkinProgressInfo GetInfo() const override {
    if (_skinGetInfos.empty()) {
      engine::LogWarning("Skin " + _skin.SkinId + " has no way to get it; it is treated as not offered");
      return {SkinGetType::None, 0};
    }
    // Only the first way sets the target TryCollect measures against; the others are just listed
    // by SkinGetInfos.
    return _skinGetInfos.front();
  }
  const std::vector<SkinProgressInfo>& SkinGetInfos() const override { return _skinGetInfos; }
  const ::SkinInfo* SkinInfo() const override { return &_skinInfo; }
  SkinState CurrentSkinState() const override {
    const SkinValue data = DataForAdd();
    // Ownership is tested first, so a skin the store names as worn but does not own still counts
    // as Locked.
    if (!this->Handler().HasResource(data)) return SkinState::Locked;
    return data.SkinId == this->Handler().UsedSkin() ? SkinState::Used : SkinState::Unlocked;
  }
  SkinProgressInfo GetSkinProgressInfo() const override { return this->Handler().GetSkinProgressInfo(_skin); }
  void TryCollect() override {
    // Only the values are compared, not their types. With a first way of Ads 3, a stored 2 changes
    // nothing and a stored 3 grants the skin. The call without arguments is visible here thanks to
    // the using declaration; the overload below would otherwise hide it.
    if (GetSkinProgressInfo().Value >= GetInfo().Value) Collect();
  }
  void Collect(const SkinValue& info, bool shouldCollectAfterComplete) override {
    // Built from this reward's own id, so only the progress of info is used and its SkinId is
    // ignored.
    SkinValue progress(_skin.SkinId);
    progress.Progress = info.Progress;
    // Must come before TryCollect, which reads the progress back from the store.
    this->Handler().AddResource(progress);
    if (shouldCollectAfterComplete) TryCollect();
  }
  void Use() override { this->Handler().Use(_skin.SkinId); }

 private:
  SkinValue _skin;  // progress 0: the skin itself
  std::string _skinName;
  float _weight = 0.0f;
  std::string _sprite;          // sprite resource path
  std::string _inactiveSprite;  // shown while locked
  std::vector<SkinProgressInfo> _skinGetInfos;
  TSkinInfo _skinInfo;
};
