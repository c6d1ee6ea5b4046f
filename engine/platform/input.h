#pragma once
// engine::Input: pointer and key events from the host (the window, or the script
// driver in headless runs), delivered to subscribers in the frame's input phase.
//
// Decisions:
//  - Positions are window pixels from the top left (x right, y down), as the window
//    and the script language give them; converting to world or canvas space is the
//    reader's job.
//  - Events queue up between frames and are delivered in the order they arrived, all
//    in ProcessInput; the pointer state is updated as each event is delivered, so a
//    subscriber reading it sees the state after its own event.
//  - Pointer id 0 is the mouse; touch fingers get their own ids.
//  - Key names are SDL key names ("Space", "Escape", "Left Shift").
//  - Registered by the host as an EngineSystem and as a service (GetService<Input>()).
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/scene/engine.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
  PointerPhase phase = PointerPhase::Down;
  int pointerId = 0;
  glm::vec2 position{0.0f};  // window pixels from the top left
};

struct KeyEvent {
  bool pressed = true;  // false on release
  std::string key;      // SDL key name
};

struct PointerState {
  bool down = false;
  glm::vec2 position{0.0f};  // last known, window pixels; kept after the pointer goes up
};

class Input final : public EngineSystem {
 public:
  static constexpr glm::ivec2 kDefaultWindowSize{720, 1280};  // portrait, pixels

  void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }
  glm::ivec2 WindowSize() const { return windowSize_; }
  // Inside the window, edges included on the top left only.
  bool InsideWindow(glm::vec2 position) const;

  void QueuePointer(PointerPhase phase, glm::vec2 position, int pointerId = 0);
  void QueueKey(std::string_view key, bool pressed);
  size_t QueuedCount() const { return queue_.size(); }

  // State as of the events delivered so far.
  PointerState Pointer(int pointerId = 0) const;
  bool IsKeyDown(std::string_view key) const;

  void ProcessInput() override;

  Event<const PointerEvent&> OnPointer;
  Event<const KeyEvent&> OnKey;

 private:
  struct Queued {
    bool isKey = false;
    PointerEvent pointer;
    KeyEvent key;
  };

  glm::ivec2 windowSize_ = kDefaultWindowSize;
  std::vector<Queued> queue_;
  std::map<int, PointerState> pointers_;
  std::vector<std::string> keysDown_;
};

}  // namespace engine
