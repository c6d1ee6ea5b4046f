#pragma once
// Starts the throwing stage; while it runs, keeps the thrower looking at the
// nearest living enemy of the trigger's list (the first listed wins a tie).
#include "engine/scene/ref.h"
#include "levels/stages/minigame_trigger.h"

class VantrelPlayer;

class VantrelTrigger : public MinigameTrigger {
  ENGINE_TYPE(VantrelTrigger)

 public:
  void PlayerTrigger() override;

  // The living target whose centre point is nearest the thrower; null when all are dead.
  CharacterBase* NearestEnemy() const;
  CharacterBase* CurrentFocusEnemy() const { return _currentFocusEnemy.Get(); }
  bool IsActive() const { return _isActive; }

 protected:
  MiniGameLevelController* LevelController() const override;
  void LevelControllerOnCompletedEvent() override;
  void Update() override;

 private:
  engine::Ref<CharacterBase> _currentFocusEnemy;
  bool _hasFocusEnemy = false;
  engine::Ref<VantrelPlayer> _vantrelPlayer;
  bool _isActive = false;
};
