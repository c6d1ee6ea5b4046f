/*
 * Follows one pointer between a down and an up notification and reports its offset from a trailing
 * anchor on each update. OnEvent picks the pointer, places the anchor and raises the drag flag;
 * Update does nothing unless that flag is set. Initialize subscribes to both keys and Dispose
 * unsubscribes from them.
 */
#include "input/input_reader_base.h"

#include <algorithm>

#include <glm/common.hpp>

#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/platform/input.h"

ENGINE_DEFINE_TYPE(InputReaderBase, engine::Component)

namespace {

engine::Input* InputService() { return engine::Engine::Current().GetService<engine::Input>(); }

// The finger that pressed the touch area is down by the time its notification arrives.
int PressedPointer(const engine::Input& input) {
  for (int id = 0; id < InputReaderBase::kTrackedPointers; ++id) {
    if (input.Pointer(id).down) return id;
  }
  return 0;
}

}  // namespace

void InputReaderBase::OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) {
  if (eventKey == _downEventKey) {
    const engine::Input* input = InputService();
    _pointerId = input ? PressedPointer(*input) : 0;
    // PointerPosition reads _pointerId, so the pointer has to be chosen first. Starting the anchor
    // at the finger keeps the end of an earlier drag from showing up as a jump.
    _prevMousePosition = PointerPosition();
    _isDrag = true;
    OnPointerDownEvent.Invoke();
  } else if (eventKey == _upEventKey) {
    _isDrag = false;
    OnPointerUpEvent.Invoke();
  }
}

void InputReaderBase::Initialize() {
  if (InputService() == nullptr) engine::LogError(Name() + ": no Input service; the pointer reads as (0, 0)");
  EventsManager& bus = EventsManager::Instance();
  bus.Subscribe(_downEventKey, this, false);
  bus.Subscribe(_upEventKey, this, false);
}

void InputReaderBase::Dispose() {
  EventsManager& bus = EventsManager::Instance();
  bus.Unsubscribe(_downEventKey, this);
  bus.Unsubscribe(_upEventKey, this);
  _isDrag = false;
}

void InputReaderBase::Update() {
  if (!_isDrag) return;
  const glm::vec2 position = PointerPosition();
  const glm::vec2 drag = position - _prevMousePosition;
  // The anchor moves only after the drag is measured. At 0.0125, a finger held 100 pixels away
  // reports 100, then 98.75, then about 97.5, so the fade depends on the frame count.
  _prevMousePosition = glm::mix(_prevMousePosition, position, std::clamp(_coefficientOfConvergence, 0.0f, 1.0f));
  OnDrag.Invoke(drag);
}

glm::vec2 InputReaderBase::PointerWindowPosition() const {
  const engine::Input* input = InputService();
  return input ? input->Pointer(_pointerId).position : glm::vec2(0.0f);
}

glm::vec2 InputReaderBase::PointerPosition() const {
  const engine::Input* input = InputService();
  if (input == nullptr) return glm::vec2(0.0f);
  const glm::vec2 window = input->Pointer(_pointerId).position;
  // Flips y: in a window 1080 high, y = 100 from the top becomes 980 from the bottom.
  return {window.x, static_cast<float>(input->WindowSize().y) - window.y};
}

void InputReaderBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_downEventKey", _downEventKey);
  v.Field("_upEventKey", _upEventKey);
  v.Field("_coefficientOfConvergence", _coefficientOfConvergence);
}
