/*
 * Passes each call on to the IDefaultSkinStore service, or gives a neutral answer when there is
 * none. The service is looked up anew on every call and never kept here, so rewards can hold the
 * seam before the store exists.
 */
#include "meta/rewards/default_skin_store_seam.h"

#include <utility>

#include "core/seams/seam.h"

DefaultSkinStoreSeam& DefaultSkinStoreSeam::Instance() {
  static DefaultSkinStoreSeam seam;
  return seam;
}

bool DefaultSkinStoreSeam::HasResource(const SkinValue& data) const {
  IDefaultSkinStore* store = Seam<IDefaultSkinStore>();
  // Without a store no skin counts as owned, so skin rewards report themselves as locked and
  // collectable.
  return store && store->HasResource(data);
}

void DefaultSkinStoreSeam::AddResource(SkinValue addData) const {
  if (IDefaultSkinStore* store = Seam<IDefaultSkinStore>()) store->AddResource(std::move(addData));
}

std::string DefaultSkinStoreSeam::UsedSkin() const {
  IDefaultSkinStore* store = Seam<IDefaultSkinStore>();
  return store ? store->UsedSkin() : std::string();
}

SkinProgressInfo DefaultSkinStoreSeam::GetSkinProgressInfo(const SkinValue& skin) const {
  IDefaultSkinStore* store = Seam<IDefaultSkinStore>();
  // The fallback is a progress of 0, with MainCurrency as its default type.
  return store ? store->GetSkinProgressInfo(skin) : SkinProgressInfo{};
}

void DefaultSkinStoreSeam::Use(const std::string& skinId) const {
  if (IDefaultSkinStore* store = Seam<IDefaultSkinStore>()) store->Use(skinId);
}
