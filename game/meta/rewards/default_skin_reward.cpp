/*
 * Defines DefaultSkinReward's engine type, naming RewardSO as base and skipping the templates
 * between.
 */
#include "meta/rewards/default_skin_reward.h"

ENGINE_DEFINE_TYPE(DefaultSkinReward, Olvaren::ResourcesFramework::RewardSO)
