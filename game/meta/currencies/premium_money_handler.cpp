/*
 * Defines the engine type that PremiumMoneyHandler declares, against engine::Component.
 */
#include "meta/currencies/premium_money_handler.h"

namespace Olvaren::ResourcesFramework::Demo {

ENGINE_DEFINE_TYPE(PremiumMoneyHandler, engine::Component)

}  // namespace Olvaren::ResourcesFramework::Demo
