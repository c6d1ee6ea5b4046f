#pragma once
// engine::ScriptRunner: carries out script commands between the host's frames.
//
// Decisions:
//  - The host owns the loop: it calls Advance() between frames, and steps a frame
//    each time Advance() asks for one. Commands that take time (wait, until, drag)
//    spread over those frames; the rest run at once.
//  - Pointer and key commands queue input for the next frame's input phase; a drag
//    steps one frame for its down and one per move, and leaves its up queued.
//  - `wait Ns` counts scaled game time; `wait Nrs`, drag durations and `until`
//    timeouts count the clock's real time (the stepped clock's in headless runs).
//  - A failing command writes "script:LINE: why" to the error stream and the run
//    ends with status 2; the end of the script or `quit` ends it with 0.
//  - Only `state` writes to the output stream: one JSON line, flushed at once so a
//    driving program can react to it.
//  - `screenshot` goes to a hook the host provides (it knows the renderer); with
//    none the command fails.
//  - `tap` and the state line's `buttons` ask the ScriptInterface the host provides
//    (it knows the interface); with none `tap` fails and `buttons` is left out.
//    A tap queues its down and up at the object's centre for the next frame.
//  - `bot win|die` hands the frames to the LevelBot the host provides, one Step
//    before each frame, until it reaches its goal, fails or times out (real
//    time, kDefaultBotTimeout when none is given); with none the command fails.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "engine/host/level_bot.h"
#include "engine/host/script_command.h"
#include "engine/host/script_interface.h"
#include "engine/host/script_source.h"
#include "engine/host/state_line.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"

namespace engine {

class ScriptRunner {
 public:
  static constexpr int kFailedStatus = 2;
  static constexpr double kDefaultBotTimeout = 120.0;  // seconds, real time

  enum class Progress { StepFrame, Finished };
  // Writes the last frame to the file; false, with the reason, when it cannot.
  using ScreenshotHook = std::function<bool(const std::string& file, std::string& why)>;

  ScriptRunner(Engine& engine, Input& input, ScriptSource& source, StateFields stateFields, std::ostream& out,
               std::ostream& errors);

  Progress Advance();
  bool Finished() const { return finished_; }
  int ExitStatus() const { return exitStatus_; }  // once finished
  // Finished by `quit` rather than by running out of commands.
  bool QuitRequested() const { return quitRequested_; }
  void SetScreenshotHook(ScreenshotHook hook) { screenshotHook_ = std::move(hook); }
  void SetInterface(ScriptInterface* ui) { ui_ = ui; }  // outlives the runner
  void SetLevelBot(LevelBot* bot) { bot_ = bot; }        // outlives the runner

 private:
  enum class Outcome { Done, NeedsFrame, Stop };
  enum class DragStage { Down, Moving, Up };

  Outcome Run(const PointerCommand& command);
  Outcome Run(const DragCommand& command);
  Outcome Run(const TapCommand& command);
  Outcome Run(const KeyCommand& command);
  Outcome Run(const WaitFramesCommand& command);
  Outcome Run(const WaitSecondsCommand& command);
  Outcome Run(const UntilCommand& command);
  Outcome Run(const StateCommand& command);
  Outcome Run(const BotCommand& command);
  Outcome Run(const ScreenshotCommand& command);
  Outcome Run(const QuitCommand& command);

  Outcome Fail(const std::string& why);
  Outcome Finish(int status);
  bool CheckInsideWindow(glm::vec2 position, std::string& why) const;
  double RealNow() const { return engine_.GetTime().RealtimeSinceStartup(); }
  double ScaledNow() const { return engine_.GetTime().TimeSinceStart(); }

  Engine& engine_;
  Input& input_;
  ScriptSource& source_;
  StateFields stateFields_;
  std::ostream& out_;
  std::ostream& errors_;

  std::optional<ScriptLine> current_;
  bool begun_ = false;  // the current command has taken its first step
  bool pointerDown_ = false;  // as the script has sent it, delivered or not
  int64_t framesLeft_ = 0;
  double mark_ = 0.0;  // a wait's target time, or the real time a drag or until began
  DragStage dragStage_ = DragStage::Down;
  bool finished_ = false;
  bool quitRequested_ = false;
  int exitStatus_ = 0;
  ScreenshotHook screenshotHook_;
  ScriptInterface* ui_ = nullptr;
  LevelBot* bot_ = nullptr;
};

}  // namespace engine
