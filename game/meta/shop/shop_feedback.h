#pragma once
// The haptic pulse and the sound that go with a shop action; an empty sound name plays nothing.
#include <string>

#include "engine/platform/haptics.h"
#include "engine/scene/engine.h"
#include "presentation/sound/sound_manager.h"

inline void PlayShopFeedback(engine::HapticKind impact, const std::string& sound) {
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->Impact(impact);
  if (!sound.empty()) SoundManager::Instance().PlaySxf(sound);
}
