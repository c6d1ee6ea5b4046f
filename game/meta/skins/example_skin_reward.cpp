/*
 * Defines the engine type of ExampleSkinReward, based on RewardSO.
 */
#include "meta/skins/example_skin_reward.h"

ENGINE_DEFINE_TYPE(ExampleSkinReward, Olvaren::ResourcesFramework::RewardSO)
