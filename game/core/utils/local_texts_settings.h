#pragma once
#include "core/utils/texts_settings_base.h"

// The texts type this game authors.
class LocalTextsSettings : public TextsSettingsBase {
  ENGINE_TYPE(LocalTextsSettings)
};
