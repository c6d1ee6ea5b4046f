/*
 * Defines RewardSO's engine type as an abstract one over engine::DataAsset.
 */
#include "meta/rewards/reward_so.h"

namespace Olvaren::ResourcesFramework {

ENGINE_DEFINE_ABSTRACT_TYPE(RewardSO, engine::DataAsset)

}  // namespace Olvaren::ResourcesFramework
