/*
 * Holds host events in one queue, so pointer and key events keep their relative order, and replays
 * them in ProcessInput. Each event updates the polled state first and is then raised to
 * subscribers.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <utility>

namespace engine {

bool Input::InsideWindow(glm::vec2 position) const {
  // With a width of 720, x = 719.5 is inside and x = 720 is not.
  return position.x >= 0.0f && position.y >= 0.0f && position.x < static_cast<float>(windowSize_.x) &&
         position.y < static_cast<float>(windowSize_.y);
}

void Input::QueuePointer(PointerPhase phase, glm::vec2 position, int pointerId) {
  Queued queued;
  queued.pointer = PointerEvent{phase, pointerId, position};
  queue_.push_back(std::move(queued));
}

void Input::QueueKey(std::string_view key, bool pressed) {
  Queued queued;
  queued.isKey = true;
  queued.key = KeyEvent{pressed, std::string(key)};
  queue_.push_back(std::move(queued));
}

PointerState Input::Pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // An id not seen yet reads as up at the origin, without adding an entry.
  return it == pointers_.end() ? PointerState{} : it->second;
}

bool Input::IsKeyDown(std::string_view key) const {
  return std::find(keysDown_.begin(), keysDown_.end(), key) != keysDown_.end();
}

void Input::ProcessInput() {
  // Subscribers may queue more input while being called; that waits for the next frame.
  std::vector<Queued> events = std::exchange(queue_, {});
  for (const Queued& event : events) {
    if (event.isKey) {
      // Removing the key first keeps it listed once when a press repeats, and completes a release.
      std::erase(keysDown_, event.key.key);
      if (event.key.pressed) keysDown_.push_back(event.key.key);
      OnKey.Invoke(event.key);
      continue;
    }
    PointerState& state = pointers_[event.pointer.pointerId];
    state.position = event.pointer.position;
    // A Move leaves the down flag as it was.
    if (event.pointer.phase == PointerPhase::Down) state.down = true;
    if (event.pointer.phase == PointerPhase::Up) state.down = false;
    OnPointer.Invoke(event.pointer);
  }
}

}  // namespace engine
