#pragma once
// Answers from the current level; while there is none, from the authored fields.
#include <memory>

#include "core/game_container.h"
#include "core/utils/local_texts_settings.h"

class LocalGameContainer : public GameContainer {
  ENGINE_TYPE(LocalGameContainer)

 public:
  void Initialize() override;

  engine::Transform* DefaultSpawnObjectsRoot() override;
  engine::Transform* PlayableGameCenterPoint() override;
  // Null when the authored texts are not the game's own type.
  const std::shared_ptr<LocalTextsSettings>& TextsSettings() const { return _localTextsSettings; }

 private:
  std::shared_ptr<LocalTextsSettings> _localTextsSettings;
};
