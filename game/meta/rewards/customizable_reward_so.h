#pragma once
#include "meta/rewards/reward_so.h"

namespace Olvaren::ResourcesFramework {

// A reward granted by handing a value to a resource handler.
template <class THandler, class TData>
class CustomizableRewardSO : public RewardSO {
 public:
  virtual THandler& Handler() const = 0;
  virtual TData DataForAdd() const = 0;

  void Collect() override { Handler().AddResource(DataForAdd()); }
};

}  // namespace Olvaren::ResourcesFramework
