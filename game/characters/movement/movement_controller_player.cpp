/*
 * Connects the input reader's drag, pointer-down and pointer-up events to this controller while it
 * is switched active. SwitchActivity is the way in: SubscribeInput adds the three handlers and
 * UnsubscribeInput removes the same three, with _isActive recording which state holds. Move does
 * nothing here, so a drag has an effect only through an override.
 */
#include "characters/movement/movement_controller_player.h"

#include "engine/assets/field_visitor.h"
#include "input/input_reader_base.h"

ENGINE_DEFINE_TYPE(MovementControllerPlayer, MovementControllerBase)

void MovementControllerPlayer::Reflect(engine::FieldVisitor& v) {
  MovementControllerBase::Reflect(v);
  v.Field("_inputReader", _inputReader);
}

void MovementControllerPlayer::Initialize() {
  MovementControllerBase::Initialize();
  if (InputReaderBase* reader = InputReader()) reader->Initialize();
}

void MovementControllerPlayer::Dispose() {
  MovementControllerBase::Dispose();
  if (InputReaderBase* reader = InputReader()) reader->Dispose();
}

void MovementControllerPlayer::SwitchActivity(bool isActive) {
  MovementControllerBase::SwitchActivity(isActive);
  if (isActive) {
    SubscribeInput();
  } else {
    UnsubscribeInput();
  }
}

void MovementControllerPlayer::Move(glm::vec2 /*direction*/) {}

InputReaderBase* MovementControllerPlayer::InputReader() const { return _inputReader.Get(); }

void MovementControllerPlayer::SubscribeInput() {
  // A repeated activation stops here; otherwise the handlers would be added twice and one drag
  // would call Move twice.
  if (_isActive) return;
  InputReaderBase* reader = InputReader();
  if (reader == nullptr) return;
  // Move is virtual, so this member pointer reaches the subclass's override.
  reader->OnDrag.Add(this, &MovementControllerPlayer::Move);
  reader->OnPointerDownEvent.Add(this, &MovementControllerPlayer::OnPointerDown);
  reader->OnPointerUpEvent.Add(this, &MovementControllerPlayer::OnPointerUp);
  _isActive = true;
}

void MovementControllerPlayer::UnsubscribeInput() {
  InputReaderBase* reader = InputReader();
  if (reader) {
    reader->OnDrag.Remove(this, &MovementControllerPlayer::Move);
    reader->OnPointerDownEvent.Remove(this, &MovementControllerPlayer::OnPointerDown);
    reader->OnPointerUpEvent.Remove(this, &MovementControllerPlayer::OnPointerUp);
  }
  // Cleared even without a reader, so a later activation can subscribe again.
  _isActive = false;
}

void MovementControllerPlayer::OnPointerUp() { StopCharacter(); }
