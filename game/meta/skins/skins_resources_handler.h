/*
 * Keeps its records by skin id, while the reward objects come from the two authored lists.
 * AddResource, RemoveResource and Use change the records and then call SaveData, which writes
 * nothing until LoadData has run. LoadData must also come before CheckDefaultPurchased, which
 * takes an empty list of owned skins to mean a new player. UnlockRandom and the default skins are
 * granted through the rewards' own Collect().
 */
#pragma once
// SkinsResourcesHandler<T>: the owned skins of one category, the progress
// towards skins not yet owned, and the worn skin. All three are written to the
// default save file together whenever one of them changes (and on the way to
// the background), so a skin bought just before the game is killed stays bought.
#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/save_access.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "meta/currencies/resource_handler.h"
#include "meta/rewards/reward_so.h"
#include "meta/rewards/skin_value.h"
#include "meta/skins/i_skin_reward.h"
#include "meta/skins/skin_progress_info_json.h"

template <class T>
class SkinsResourcesHandler : public Olvaren::ResourcesFramework::ResourceHandler<T, SkinValue> {
 public:
  using RewardPtr = std::shared_ptr<Olvaren::ResourcesFramework::RewardSO>;

  // Fired by Use after the new id is saved; the argument is null when no available skin reports
  // itself as used.
  engine::Event<ISkinReward*> OnChangeUsedSkin;

  void Reflect(engine::FieldVisitor& v) override {
    Olvaren::ResourcesFramework::ResourceHandler<T, SkinValue>::Reflect(v);
    v.Field("_defaultSkins", _defaultSkins);
    v.Field("_availableSkins", _availableSkins);
  }

  // Starts each save key: "default" gives "default_purchased_skins_key". Changing it for a store
  // makes its earlier saves unreachable, and two stores must not share one.
  virtual std::string Prefix() const = 0;
  std::string ProgressKey() const { return Prefix() + "_progress_skins_key"; }
  std::string PurchasedKey() const { return Prefix() + "_purchased_skins_key"; }
  std::string UsedKey() const { return Prefix() + "_used_skins_key"; }

  void DummyCall() override { CheckDefaultPurchased(); }

  const std::string& UsedSkin() const { return _usedSkin; }
  ISkinReward* UsedSkinReward() const {
    for (const RewardPtr& reward : _availableSkins) {
      // The list holds general rewards; a null entry or one that is not a skin casts to null and
      // is passed over.
      auto* skin = dynamic_cast<ISkinReward*>(reward.get());
      if (skin && skin->IsUsed()) return skin;
    }
    return nullptr;
  }
  const std::vector<RewardPtr>& AvailableSkins() const { return _availableSkins; }
  std::vector<RewardPtr> NotPurchasedSkins() const {
    std::vector<RewardPtr> skins;
    for (const RewardPtr& reward : _availableSkins) {
      // A reward that can still be collected counts as not yet owned.
      if (reward && reward->CanCollect()) skins.push_back(reward);
    }
    return skins;
  }
  const std::vector<std::string>& PurchasedSkins() const { return _purchasedSkins; }

  bool HasResource(const SkinValue& data) const {
    return std::ranges::find(_purchasedSkins, data.SkinId) != _purchasedSkins.end();
  }

  void AddResource(SkinValue addData) override {
    if (addData.SkinId.empty()) {
      engine::LogWarning(std::string(T::StaticType().name) + ": a skin without an id can't be added");
      return;
    }
    // A progress value of 0 means the whole skin is granted; another value is a step towards it.
    // Adding a step of 1 twice leaves an entry of 2, and a later add with 0 puts the id among the
    // owned skins and drops that entry. The amount needed is not known here, so reaching it does
    // not grant the skin by itself.
    if (addData.Progress.Value == 0) {
      if (HasResource(addData)) return;
      _purchasedSkins.push_back(addData.SkinId);
      _progressSkins.erase(addData.SkinId);
    } else {
      auto [entry, isNew] = _progressSkins.try_emplace(addData.SkinId, addData.Progress);
      // Amounts add up, but the type stays the one given by the first step.
      if (!isNew) entry->second.Value += addData.Progress.Value;
    }
    SaveData();
  }

  void RemoveResource(SkinValue removeData) override {
    // Drops saved progress only; an owned skin stays owned. Nothing is written if there was no
    // progress.
    if (_progressSkins.erase(removeData.SkinId) > 0) SaveData();
  }

  void Use(const std::string& skinId) {
    // Choosing the worn skin again neither saves nor notifies.
    if (skinId == _usedSkin) return;
    // Set before the event, because UsedSkinReward() searches for the reward that is in use now.
    _usedSkin = skinId;
    SaveData();
    if (!OnChangeUsedSkin.Empty()) OnChangeUsedSkin.Invoke(UsedSkinReward());
  }

  SkinProgressInfo GetSkinProgressInfo(const SkinValue& skin) const {
    auto entry = _progressSkins.find(skin.SkinId);
    // Without saved progress the value is 0, and the type is then just a filler.
    return entry == _progressSkins.end() ? SkinProgressInfo{SkinGetType::MainCurrency, 0} : entry->second;
  }

  void UnlockRandom() {
    const std::vector<RewardPtr> skins = NotPurchasedSkins();
    if (skins.empty()) return;
    // The pick is used as an index, so this relies on the upper bound being left out: 3 skins give
    // 0, 1 or 2.
    const int pick = engine::Random::Shared().Range(0, static_cast<int>(skins.size()));
    skins[static_cast<size_t>(pick)]->Collect();
  }

  void CheckDefaultPurchased() {
    // One owned skin is enough to skip the defaults, so a returning player's worn skin is not
    // replaced.
    if (!_purchasedSkins.empty()) return;
    for (const RewardPtr& skin : _defaultSkins) {
      if (skin) skin->Collect();
    }
    // The first default is put on after the collecting above; if that entry is null, none is put
    // on here.
    if (_defaultSkins.empty() || !_defaultSkins.front()) return;
    if (auto* first = dynamic_cast<ISkinReward*>(_defaultSkins.front().get())) first->Use();
  }

  void LoadData() override {
    engine::SaveSerializer* serializer = CurrentSaveSerializer();
    if (serializer) {
      // Each key is loaded with an empty value to fall back on, which is what a new player starts
      // with.
      _progressSkins = serializer->Load(ProgressKey(), std::map<std::string, SkinProgressInfo>{});
      _purchasedSkins = serializer->Load(PurchasedKey(), std::vector<std::string>{});
      _usedSkin = serializer->Load(UsedKey(), std::string());
    }
    _loaded = true;
  }

  void SaveData() override {
    // Until the saved skins are read, the ones in memory are not the player's.
    if (!_loaded) return;
    engine::SaveSerializer* serializer = CurrentSaveSerializer();
    if (!serializer) return;
    serializer->Save(ProgressKey(), _progressSkins);
    serializer->Save(PurchasedKey(), _purchasedSkins);
    serializer->Save(UsedKey(), _usedSkin);
  }

 private:
  std::vector<RewardPtr> _defaultSkins;    // owned by every player; the first is worn first
  std::vector<RewardPtr> _availableSkins;  // every skin of the category
  // Skin id to the amount gathered so far; the entry goes away once the skin is owned.
  std::map<std::string, SkinProgressInfo> _progressSkins;
  std::vector<std::string> _purchasedSkins;  // in the order obtained
  std::string _usedSkin;
  // Keeps SaveData from overwriting the stored skins with the empty lists held before loading.
  bool _loaded = false;
};
