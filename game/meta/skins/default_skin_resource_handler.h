#pragma once
// The store of the game's skins (category "Default"). It is the engine's
// IDefaultSkinStore (what skin rewards grant into) and ISkinStoreService (what
// the game manager brings up at start) from the moment its object wakes.
#include <string>

#include "core/seams/skin_store_service.h"
#include "meta/rewards/default_skin_store_seam.h"
#include "meta/skins/skins_resources_handler.h"

class DefaultSkinResourceHandler : public SkinsResourcesHandler<DefaultSkinResourceHandler>,
                                   public IDefaultSkinStore,
                                   public ISkinStoreService {
  ENGINE_TYPE(DefaultSkinResourceHandler)

 public:
  std::string Prefix() const override { return "default"; }

  void Awake() override;
  void OnDestroy() override;
  void Initialize() override;
  // Reached through the service before anyone asked for Instance(): that comes first, so the saved skins are read.
  void DummyCall() override;

  bool HasResource(const SkinValue& data) override { return SkinsResourcesHandler::HasResource(data); }
  void AddResource(SkinValue addData) override { SkinsResourcesHandler::AddResource(std::move(addData)); }
  std::string UsedSkin() const override { return SkinsResourcesHandler::UsedSkin(); }
  SkinProgressInfo GetSkinProgressInfo(const SkinValue& skin) const override {
    return SkinsResourcesHandler::GetSkinProgressInfo(skin);
  }
  void Use(const std::string& skinId) override { SkinsResourcesHandler::Use(skinId); }

 private:
  void RegisterServices();
};
