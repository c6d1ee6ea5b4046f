#pragma once
// engine::SdlWindowHost: plays in a window on the real clock. The mouse is the
// finger (down, drag, up as pointer 0); touch fingers are pointers 1 and up; keys
// go to Input by their SDL names.
//
// Decisions:
//  - The host owns the loop: events, then the script's next step, then one
//    Engine::Frame(), then the buffer swap.
//  - The run ends when the window is closed, on `quit`, when the script fails, or at
//    the frame limit; a script that simply runs out leaves the game playing.
//  - When the run ends the application-pause step goes out, so the game saves.
//  - SDL events become WindowEvents first, so the routing is tested without a display.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/host/script_runner.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"

namespace engine {

class GlWindow;

// What the host needs to know of one window event.
struct WindowEvent {
  enum class Kind { Close, Resize, MouseButton, MouseMotion, Finger, FingerMotion, Key };
  Kind kind = Kind::Close;
  bool pressed = false;      // buttons, fingers and keys: down (true) or up
  bool leftButton = false;   // MouseButton: the left one
  bool fromTouch = false;    // mouse events SDL makes up from touches
  bool repeat = false;       // Key: auto-repeat
  glm::vec2 position{0.0f};  // window pixels (mouse); 0..1 of the window (fingers)
  int64_t finger = 0;        // SDL's finger id
  glm::ivec2 size{0};        // Resize: window pixels
  std::string key;           // SDL key name
};

// Turns window events into Input events.
class WindowEventRouter {
 public:
  explicit WindowEventRouter(Input& input) : input_(input) {}
  // False when the event asks the run to end.
  bool Route(const WindowEvent& event);

 private:
  int PointerFor(int64_t finger);

  Input& input_;
  bool mouseDown_ = false;
  std::map<int64_t, int> fingers_;  // SDL finger id -> pointer id
};

class SdlWindowHost {
 public:
  SdlWindowHost(Engine& engine, GlWindow& window, Input& input, std::optional<int64_t> frameLimit);

  // The exit status: a failed script's, else 0.
  int Run(ScriptRunner* script);
  int64_t FramesRun() const { return framesRun_; }

 private:
  bool PumpEvents();  // false once the window should close

  Engine& engine_;
  GlWindow& window_;
  Input& input_;
  WindowEventRouter router_;
  std::optional<int64_t> frameLimit_;
  int64_t framesRun_ = 0;
};

}  // namespace engine
