#include "core/game_settings.h"

ENGINE_DEFINE_TYPE(GameSettings, engine::DataAsset)
