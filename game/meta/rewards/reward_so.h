#pragma once
// RewardSO: an authored, shared asset standing for one grantable thing. Lists of
// them (chests, daily rewards, missions, progress bars) grant through Collect()
// without knowing what they hold.
#include <string>

#include "engine/assets/data_asset.h"

namespace Olvaren::ResourcesFramework {

class RewardSO : public engine::DataAsset {
  ENGINE_TYPE(RewardSO)

 public:
  // Whether granting it still changes anything (an owned skin does not).
  virtual bool CanCollect() const = 0;
  // Ranks rewards against each other; higher is better.
  virtual float RewardWeight() const = 0;
  // One of RewardTypes.
  virtual std::string RewardType() const = 0;
  // Sprite resource path.
  virtual std::string Icon() const = 0;
  virtual std::string Text() const = 0;
  virtual void Collect() = 0;

  // How reward lists print it; the asset's name unless a kind says otherwise.
  virtual std::string ToString() const { return Name(); }
};

}  // namespace Olvaren::ResourcesFramework
