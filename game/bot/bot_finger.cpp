#include "bot/bot_finger.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "input/input_reader_base.h"

void BotFinger::Steer(glm::vec2 worldHeading) {
  if (glm::length(worldHeading) < 1e-4f) {
    Lift();
    return;
  }
  const glm::vec2 screen = glm::normalize(glm::vec2(worldHeading.x, -worldHeading.y));
  if (!_isDown) {
    if (_wasLifted) {
      // A lift and a down in one frame would read as no drag at all.
      _wasLifted = false;
      return;
    }
    // Down on the far side of the centre, so the anchor has room to trail.
    const glm::vec2 centre = WindowSize() * 0.5f;
    PutDown(centre - screen * (std::min(centre.x, centre.y) * 0.6f));
    return;
  }
  const glm::vec2 next = _anchor + screen * kReach;
  if (!Inside(next)) {
    Lift();
    return;
  }
  _finger = next;
  _input->QueuePointer(engine::PointerPhase::Move, _finger);
  // The reader measures the drag from the anchor, then moves the anchor towards the finger.
  _anchor += (_finger - _anchor) * InputReaderBase::kDefaultCoefficientOfConvergence;
}

void BotFinger::Lift() {
  if (!_isDown) return;
  _input->QueuePointer(engine::PointerPhase::Up, _finger);
  _isDown = false;
  _wasLifted = true;
}

void BotFinger::PutDown(glm::vec2 at) {
  _finger = at;
  _anchor = at;
  _input->QueuePointer(engine::PointerPhase::Down, at);
  _isDown = true;
}

glm::vec2 BotFinger::WindowSize() const { return glm::vec2(_input->WindowSize()); }

bool BotFinger::Inside(glm::vec2 position) const {
  const glm::vec2 size = WindowSize();
  return position.x >= kEdgeMargin && position.y >= kEdgeMargin && position.x <= size.x - kEdgeMargin &&
         position.y <= size.y - kEdgeMargin;
}
