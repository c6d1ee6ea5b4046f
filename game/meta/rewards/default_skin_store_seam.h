#pragma once
// The skin rewards' way to the default skin store, which is built with the
// skins. The store registers itself as the engine's IDefaultSkinStore service;
// until then a skin reward owns nothing and grants nothing.
#include <string>

#include "meta/rewards/skin_value.h"

class IDefaultSkinStore {
 public:
  virtual ~IDefaultSkinStore() = default;
  virtual bool HasResource(const SkinValue& data) = 0;
  virtual void AddResource(SkinValue addData) = 0;
  // A store that only owns skins wears none and keeps no progress.
  virtual std::string UsedSkin() const { return {}; }
  virtual SkinProgressInfo GetSkinProgressInfo(const SkinValue&) const { return {}; }
  virtual void Use(const std::string&) {}
};

// Stands where DefaultSkinReward's handler goes, forwarding to the service.
class DefaultSkinStoreSeam {
 public:
  static DefaultSkinStoreSeam& Instance();

  bool HasResource(const SkinValue& data) const;
  void AddResource(SkinValue addData) const;
  std::string UsedSkin() const;
  SkinProgressInfo GetSkinProgressInfo(const SkinValue& skin) const;
  void Use(const std::string& skinId) const;
};
