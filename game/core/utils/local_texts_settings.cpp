/*
 * Registers the game's texts type, which adds no fields to its base.
 */
#include "core/utils/local_texts_settings.h"

ENGINE_DEFINE_TYPE(LocalTextsSettings, TextsSettingsBase)
