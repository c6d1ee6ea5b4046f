#pragma once
// The bot's finger on the game screen: it steers the player the way a person
// does, by holding the finger off the trailing anchor of the drag reader in the
// wanted direction. Only pointer events go out, queued on the engine's Input.
//  - The finger keeps a fixed offset from where it expects the anchor, which
//    follows it by the reader's convergence each frame; when the finger would
//    leave the window it is lifted and put down again on the far side.
//  - World +x is screen right and world +z is screen up (window y grows down).
#include <optional>

#include <glm/vec2.hpp>

#include "engine/platform/input.h"

class BotFinger {
 public:
  static constexpr float kReach = 80.0f;      // pixels from the anchor
  static constexpr float kEdgeMargin = 12.0f;  // pixels kept from the window's edge

  explicit BotFinger(engine::Input& input) : _input(&input) {}

  // One frame of steering along the world heading (x, z); a zero heading rests.
  void Steer(glm::vec2 worldHeading);
  // Lifts the finger if it is down.
  void Lift();
  bool IsDown() const { return _isDown; }

 private:
  void PutDown(glm::vec2 at);
  glm::vec2 WindowSize() const;
  bool Inside(glm::vec2 position) const;

  engine::Input* _input;
  bool _isDown = false;
  bool _wasLifted = false;   // lifted this frame to move: put down on the next
  glm::vec2 _anchor{0.0f};   // window pixels, as the reader keeps it
  glm::vec2 _finger{0.0f};
};
