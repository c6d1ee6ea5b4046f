/*
 * Defines the engine type that CurrencyDataSO declares, against engine::DataAsset.
 */
#include "meta/currencies/currency_data_so.h"

namespace Olvaren::ResourcesFramework {

ENGINE_DEFINE_TYPE(CurrencyDataSO, engine::DataAsset)

}  // namespace Olvaren::ResourcesFramework
