/*
 * Defines the engine type that MainMoneyHandler declares, against engine::Component.
 */
#include "meta/currencies/main_money_handler.h"

namespace Olvaren::ResourcesFramework::Demo {

ENGINE_DEFINE_TYPE(MainMoneyHandler, engine::Component)

}  // namespace Olvaren::ResourcesFramework::Demo
