#pragma once
// A door that only a won stage opens: touching it never opens it; the
// completion of its stage trigger does.
#include "engine/scene/ref.h"
#include "world/triggers/open_door_trigger.h"

class MinigameTrigger;

class MinigameDoorTrigger : public OpenDoorTrigger {
  ENGINE_TYPE(MinigameDoorTrigger)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  bool CanOpen() override { return false; }
  void Start() override;
  void OnDestroy() override;

 private:
  void OnStageCompleted();
  void Unsubscribe();

  engine::Ref<MinigameTrigger> _trigger;
  bool _isSubscribed = false;
};
