#pragma once
// Base of the player's touch-steered controllers. While active it listens to
// its input reader: each drag moves the character, lifting the finger stops it.
// The reader is initialised and disposed together with the controller.
#include <glm/glm.hpp>

#include "characters/movement/movement_controller_base.h"

class InputReaderBase;

class MovementControllerPlayer : public MovementControllerBase {
  ENGINE_TYPE(MovementControllerPlayer)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override;
  void Dispose() override;
  void SwitchActivity(bool isActive) override;

  // One drag, in screen pixels; the subclasses decide what it does.
  virtual void Move(glm::vec2 direction);

  InputReaderBase* InputReader() const;
  // Subscribed to the reader's events.
  bool IsActive() const { return _isActive; }

 private:
  void SubscribeInput();
  void UnsubscribeInput();
  void OnPointerDown() {}
  void OnPointerUp();

  engine::Ref<InputReaderBase> _inputReader;
  bool _isActive = false;
};
