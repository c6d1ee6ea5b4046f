#pragma once
// A stage trigger: when the player runs into it, the player faces the
// trigger's forward point and its stage controller starts with the trigger's
// own enemies; the trigger raises OnComplete when that stage is won.
//  - A trigger starts its stage once; the player touching it again does nothing.
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "world/triggers/trigger_base.h"

class CharacterBase;
class MiniGameLevelController;

class MinigameTrigger : public TriggerBase {
  ENGINE_TYPE(MinigameTrigger)

 public:
  engine::Event<> OnComplete;

  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;

  // The authored enemies that still exist, in list order.
  std::vector<CharacterBase*> TargetEnemies() const;
  bool IsStarted() const { return _isStarted; }

 protected:
  // The stage controller this trigger starts; null when the level has none.
  virtual MiniGameLevelController* LevelController() const = 0;
  virtual void LevelControllerOnCompletedEvent();

  std::vector<engine::Ref<CharacterBase>> _targetEnemies;
  engine::Ref<engine::SceneObject> _forwardPoint;

 private:
  void OnControllerCompleted() { LevelControllerOnCompletedEvent(); }

  engine::Ref<MiniGameLevelController> _subscribedController;
  bool _isStarted = false;
};
