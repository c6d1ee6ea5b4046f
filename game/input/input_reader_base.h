#pragma once
// Turns a touch area's pointer-down and pointer-up notifications on the bus into
// a drag each frame while the finger is down: the finger's offset from an anchor
// that trails slowly behind it, so a finger held away from where it went down
// keeps steering that way (a floating stick).
//
// The bus messages carry no position: the reader reads the pointer from the
// engine's Input service at the moment of each notification and each frame.
// The finger followed is the lowest-numbered pointer down when the down key
// arrives (0 is the mouse); with none down it is pointer 0's last position.
// Positions are screen pixels from the bottom left, y up, so a finger moving up
// the screen drags towards +y.
//
// Subscribed by its owner through Initialize and Dispose only.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/events/i_event_handler.h"
#include "core/i_full_inititable.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"

class InputReaderBase : public engine::Component, public IEventHandler, public IFullInititable {
  ENGINE_TYPE(InputReaderBase)

 public:
  static constexpr float kDefaultCoefficientOfConvergence = 0.0125f;
  // Pointer ids looked at for the finger that went down: the mouse and ten fingers.
  static constexpr int kTrackedPointers = 11;

  engine::Event<glm::vec2> OnDrag;  // screen pixels
  engine::Event<> OnPointerUpEvent;
  engine::Event<> OnPointerDownEvent;

  bool IsDrag() const { return _isDrag; }
  // The followed finger in window pixels from the top left, as cameras take
  // screen points.
  glm::vec2 PointerWindowPosition() const;

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;
  void Initialize() override;
  // Also ends a drag, without the up event.
  void Dispose() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Update() override;

 private:
  glm::vec2 PointerPosition() const;

  std::string _downEventKey;
  std::string _upEventKey;
  float _coefficientOfConvergence = kDefaultCoefficientOfConvergence;  // of the way per frame
  glm::vec2 _prevMousePosition{0.0f};  // the anchor, screen pixels
  bool _isDrag = false;
  int _pointerId = 0;
};
