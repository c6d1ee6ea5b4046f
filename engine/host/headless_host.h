#pragma once
// engine::HeadlessHost: runs the engine with no window on a stepped clock, frame
// after frame as fast as the CPU allows.
//
// Decisions:
//  - The Engine is made by the caller with a SteppedClock of kFrameSeconds, so the
//    same frames replay exactly; the host only owns the loop.
//  - The run ends at the script's end (or its failure, or `quit`), after the frame
//    limit, or on SIGINT/SIGTERM; with none of those it plays on.
//  - When the run ends the application-pause step goes out, so the game saves as it
//    would when a phone sends it to the background.
#include <cstdint>
#include <optional>

#include "engine/host/script_runner.h"
#include "engine/scene/engine.h"

namespace engine {

class HeadlessHost {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  HeadlessHost(Engine& engine, std::optional<int64_t> frameLimit);

  // The exit status: the script's, 0 without one, 128 + the signal's number when stopped by one.
  int Run(ScriptRunner* script);
  int64_t FramesRun() const { return framesRun_; }

 private:
  bool LimitReached() const { return frameLimit_ && framesRun_ >= *frameLimit_; }

  Engine& engine_;
  std::optional<int64_t> frameLimit_;
  int64_t framesRun_ = 0;
};

}  // namespace engine
