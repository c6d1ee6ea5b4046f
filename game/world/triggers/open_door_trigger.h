#pragma once
// A door that opens when the player comes near and may pass: the trigger goes
// off, the door animations get "Open", the open decoration shows and the
// blocking colliders go. Without leave to pass it stays armed for a later try.
#include <vector>

#include "core/utils/scene_objects_switcher.h"
#include "world/triggers/trigger_base.h"

namespace engine {
class Animator;
}

class OpenDoorTrigger : public TriggerBase {
  ENGINE_TYPE(OpenDoorTrigger)

 public:
  static constexpr const char* kOpenTrigger = "Open";

  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;

  bool IsOpened() const { return _isOpened; }

 protected:
  // Whether the player may pass now; may report why not.
  virtual bool CanOpen() = 0;
  // Opens on success; a failure leaves the door armed.
  void TryOpen(bool isSuccess);

 private:

  std::vector<engine::Ref<engine::Animator>> _doorAnimations;
  SceneObjectsSwitcher _openObjectsSwitcher;
  std::vector<engine::Ref<engine::Collider>> _collidersForDisableInSuccess;
  bool _isOpened = false;
};
