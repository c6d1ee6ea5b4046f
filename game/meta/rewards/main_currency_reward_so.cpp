/*
 * Tags the reward with the main currency's key and reads its icon from the money handler's
 * currency data on each call, so no sprite is authored on the reward itself.
 */
#include "meta/rewards/main_currency_reward_so.h"

#include "meta/rewards/reward_types.h"

namespace Olvaren::ResourcesFramework::Demo {

ENGINE_DEFINE_TYPE(MainCurrencyRewardSO, RewardSO)

std::string MainCurrencyRewardSO::RewardType() const { return std::string(RewardTypes::CurrencyMain); }

std::string MainCurrencyRewardSO::Icon() const { return MainMoneyHandler::Instance().CurrencyData().Icon(); }

}  // namespace Olvaren::ResourcesFramework::Demo
