#pragma once
#include <memory>
#include <vector>

#include "meta/rewards/reward_so.h"

namespace Olvaren::ResourcesFramework {

using RewardList = std::vector<std::shared_ptr<RewardSO>>;

class ResourceUtils {
 public:
  // The first `count` rewards by RewardWeight, highest first; equal weights keep
  // their list order. Empty entries (an asset that failed to load) are left out
  // with one error line.
  static RewardList BestReward(const RewardList& rewards, int count);
  // The same, lowest first.
  static RewardList WorstReward(const RewardList& rewards, int count);
};

}  // namespace Olvaren::ResourcesFramework
