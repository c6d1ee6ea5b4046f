/*
 * Runs the game in an SDL window, with input passing through three steps: PumpEvents() drains
 * SDL's queue, FromSdl() translates the events the host uses and drops the rest, and
 * WindowEventRouter queues the result on Input under a pointer id. The router remembers the mouse
 * button and the fingers that are down, so a move or an up goes out only for a pointer whose down
 * it has sent. Run() repeats this before each frame and gives the script its turn in between.
 */
#include "engine/host/sdl_window_host.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/render/gl/gl_window.h"

namespace engine {
namespace {

std::optional<WindowEvent> FromSdl(const SDL_Event& e) {
  WindowEvent w;
  switch (e.type) {
    case SDL_QUIT:
      w.kind = WindowEvent::Kind::Close;
      return w;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        w.kind = WindowEvent::Kind::Close;
        return w;
      }
      // SDL sends this for size changes made by the program as well as by the user;
      // SDL_WINDOWEVENT_RESIZED would miss the former.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        w.kind = WindowEvent::Kind::Resize;
        w.size = {e.window.data1, e.window.data2};
        return w;
      }
      return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      w.kind = WindowEvent::Kind::MouseButton;
      w.pressed = e.type == SDL_MOUSEBUTTONDOWN;
      w.leftButton = e.button.button == SDL_BUTTON_LEFT;
      w.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
      w.position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      return w;
    case SDL_MOUSEMOTION:
      w.kind = WindowEvent::Kind::MouseMotion;
      w.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
      w.position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      return w;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      w.kind = e.type == SDL_FINGERMOTION ? WindowEvent::Kind::FingerMotion : WindowEvent::Kind::Finger;
      w.pressed = e.type == SDL_FINGERDOWN;
      w.finger = static_cast<int64_t>(e.tfinger.fingerId);
      w.position = {e.tfinger.x, e.tfinger.y};
      return w;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      w.kind = WindowEvent::Kind::Key;
      w.pressed = e.type == SDL_KEYDOWN;
      w.repeat = e.key.repeat != 0;
      // SDL may reuse the returned buffer on its next call; assigning to the string keeps a copy.
      w.key = SDL_GetKeyName(e.key.keysym.sym);
      return w;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Adds the finger if it is new, so callers check first whether it is known. Pointer 0 is the
// mouse. With fingers on 1 and 2, lifting the first frees 1 for the next finger while the other
// keeps 2.
int WindowEventRouter::PointerFor(int64_t finger) {
  auto found = fingers_.find(finger);
  if (found != fingers_.end()) return found->second;
  // The lowest free id from 1, so a second finger is pointer 2 while the first is held.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingers_.emplace(finger, id);
  return id;
}

bool WindowEventRouter::Route(const WindowEvent& event) {
  switch (event.kind) {
    case WindowEvent::Kind::Close:
      return false;
    case WindowEvent::Kind::Resize:
      input_.SetWindowSize(event.size);
      return true;
    // Comparing with mouseDown_ drops a second down and an up without a down, so the queued mouse
    // presses and releases strictly alternate.
    case WindowEvent::Kind::MouseButton:
      // Touches arrive as fingers too; their made-up mouse copies would double them.
      if (event.fromTouch || !event.leftButton || event.pressed == mouseDown_) return true;
      mouseDown_ = event.pressed;
      input_.QueuePointer(event.pressed ? PointerPhase::Down : PointerPhase::Up, event.position, 0);
      return true;
    case WindowEvent::Kind::MouseMotion:
      // A finger only moves while it touches; so does the mouse standing in for one.
      if (!event.fromTouch && mouseDown_) input_.QueuePointer(PointerPhase::Move, event.position, 0);
      return true;
    case WindowEvent::Kind::Finger:
    case WindowEvent::Kind::FingerMotion: {
      // Fingers come as fractions of the window: (0.5, 0.25) in a 1280x720 window is pixel (640,
      // 180).
      const glm::vec2 pixels = event.position * glm::vec2(input_.WindowSize());
      // Must be read before PointerFor(), which would register the finger. Moves and ups of a
      // finger whose down was not seen are dropped.
      const bool known = fingers_.contains(event.finger);
      if (event.kind == WindowEvent::Kind::FingerMotion) {
        if (known) input_.QueuePointer(PointerPhase::Move, pixels, PointerFor(event.finger));
      } else if (event.pressed && !known) {
        input_.QueuePointer(PointerPhase::Down, pixels, PointerFor(event.finger));
      } else if (!event.pressed && known) {
        input_.QueuePointer(PointerPhase::Up, pixels, PointerFor(event.finger));
        // Erased only after the up is queued, since PointerFor() would otherwise hand out a fresh
        // id for it.
        fingers_.erase(event.finger);
      }
      return true;
    }
    case WindowEvent::Kind::Key:
      if (!event.repeat) input_.QueueKey(event.key, event.pressed);
      return true;
  }
  return true;
}

SdlWindowHost::SdlWindowHost(Engine& engine, GlWindow& window, Input& input, std::optional<int64_t> frameLimit)
    : engine_(engine), window_(window), input_(input), router_(input), frameLimit_(frameLimit) {
  // Resize events report only changes, so the starting size is set here; finger scaling depends on
  // it.
  input_.SetWindowSize(window_.WindowSize());
}

bool SdlWindowHost::PumpEvents() {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Route() stands to the left of && so that events after a close are still routed, while one
    // close keeps open false for the whole pass.
    if (const std::optional<WindowEvent> translated = FromSdl(event)) open = router_.Route(*translated) && open;
  }
  return open;
}

int SdlWindowHost::Run(ScriptRunner* script) {
  int status = 0;
  bool scriptRunning = script != nullptr;
  while (true) {
    if (!PumpEvents()) {
      LogInfo("Window closed after " + std::to_string(framesRun_) + " frames");
      break;
    }
    // Once the script has finished it is not advanced again, and the loop goes on with frames
    // alone.
    if (scriptRunning && script->Advance() == ScriptRunner::Progress::Finished) {
      scriptRunning = false;
      status = script->ExitStatus();
      if (status != 0 || script->QuitRequested()) break;
    }
    // Tested after the script's turn: with a limit of 3, the fourth pass still handles events and
    // advances the script, then stops with framesRun_ at 3. A limit of 0 draws nothing.
    if (frameLimit_ && framesRun_ >= *frameLimit_) break;
    engine_.Frame();
    window_.SwapBuffers();
    ++framesRun_;
  }
  engine_.SetApplicationPaused(true);
  return status;
}

}  // namespace engine
