/*
 * Registers the haptic settings type as a data asset.
 */
#include "ui/buttons/haptic_settings.h"

ENGINE_DEFINE_TYPE(HapticSettings, engine::DataAsset)
