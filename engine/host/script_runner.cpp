/*
 * Advance() takes one command at a time from the source and hands it to the Run overload for its
 * type, which answers that it is done, needs a frame or has stopped the run. A command that needs
 * a frame stays in current_, and the same overload is entered again on the next Advance(); begun_
 * tells it whether to set up or carry on. The timed commands share mark_, which holds a leftover
 * from an earlier command until that first step sets it. Fail() takes its line number from
 * current_, so it may only be called while a command is held.
 */
#include "engine/host/script_runner.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include <glm/common.hpp>

namespace engine {
namespace {

// Stepped clocks add 1/60 s at a time; sums of those miss round numbers by a hair.
constexpr double kTimeSlack = 1e-9;

// Default stream formatting gives up to six significant digits and no padding zeros: 120.0 becomes
// "120", where std::to_string would give "120.000000".
std::string FormatNumber(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, Input& input, ScriptSource& source, StateFields stateFields,
                           std::ostream& out, std::ostream& errors)
    : engine_(engine),
      input_(input),
      source_(source),
      stateFields_(std::move(stateFields)),
      out_(out),
      errors_(errors) {}

// Commands that finish at once run back to back in a single call, so the input they queue lands in
// the same frame. Calling again after the end returns Finished without asking the source for more.
ScriptRunner::Progress ScriptRunner::Advance() {
  while (!finished_) {
    if (!current_) {
      ScriptFetch fetch = source_.Next();
      if (fetch.error) {
        // Fail() cannot be used here: current_ is empty, and the fetched error already carries its
        // own line number.
        errors_ << fetch.error->Text() << '\n' << std::flush;
        Finish(kFailedStatus);
        break;
      }
      if (!fetch.line) {
        Finish(0);
        break;
      }
      current_ = std::move(fetch.line);
      begun_ = false;
    }
    const Outcome outcome = std::visit([this](const auto& command) { return Run(command); }, current_->command);
    begun_ = true;
    if (outcome == Outcome::NeedsFrame) return Progress::StepFrame;
    // On Stop the command is left in place; finished_ is what ends the loop.
    if (outcome == Outcome::Done) current_.reset();
  }
  return Progress::Finished;
}

ScriptRunner::Outcome ScriptRunner::Fail(const std::string& why) {
  errors_ << ScriptError{current_->number, why}.Text() << '\n' << std::flush;
  return Finish(kFailedStatus);
}

ScriptRunner::Outcome ScriptRunner::Finish(int status) {
  finished_ = true;
  exitStatus_ = status;
  return Outcome::Stop;
}

bool ScriptRunner::CheckInsideWindow(glm::vec2 position, std::string& why) const {
  if (input_.InsideWindow(position)) return true;
  const glm::ivec2 size = input_.WindowSize();
  why = "(" + FormatNumber(position.x) + ", " + FormatNumber(position.y) + ") is outside the " +
        std::to_string(size.x) + "x" + std::to_string(size.y) + " window";
  return false;
}

ScriptRunner::Outcome ScriptRunner::Run(const PointerCommand& command) {
  std::string why;
  if (!CheckInsideWindow(command.position, why)) return Fail(why);
  // Only a down or an up changes pointerDown_, and a mismatched one fails before anything is
  // queued.
  if (command.phase == PointerPhase::Down) {
    if (pointerDown_) return Fail("down while the pointer is already down");
    pointerDown_ = true;
  } else if (command.phase == PointerPhase::Up) {
    if (!pointerDown_) return Fail("up while the pointer is not down");
    pointerDown_ = false;
  }
  input_.QueuePointer(command.phase, command.position);
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Run(const DragCommand& command) {
  if (!begun_) {
    std::string why;
    // Both ends are checked before the down is queued, so a drag with a bad end point fails
    // without leaving the pointer pressed.
    if (!CheckInsideWindow(command.from, why) || !CheckInsideWindow(command.to, why)) return Fail(why);
    if (pointerDown_) return Fail("drag while the pointer is already down");
    dragStage_ = DragStage::Down;
  }
  switch (dragStage_) {
    case DragStage::Down:
      input_.QueuePointer(PointerPhase::Down, command.from);
      pointerDown_ = true;
      mark_ = RealNow();
      dragStage_ = DragStage::Moving;
      return Outcome::NeedsFrame;
    case DragStage::Moving: {
      const double elapsed = RealNow() - mark_;
      // A 0.5 s drag that is 0.25 s in gets 0.5, the midpoint. Within the slack of its full time
      // it keeps exactly 1, so the last move lands on the end point, and a zero duration skips the
      // division.
      double fraction = 1.0;
      if (elapsed + kTimeSlack < command.seconds) fraction = std::clamp(elapsed / command.seconds, 0.0, 1.0);
      input_.QueuePointer(PointerPhase::Move, glm::mix(command.from, command.to, static_cast<float>(fraction)));
      if (fraction >= 1.0) dragStage_ = DragStage::Up;
      return Outcome::NeedsFrame;
    }
    case DragStage::Up:
      break;
  }
  // Reached on the call after the last move's frame. Done asks for no frame of its own, so the
  // next command runs before the up is delivered.
  input_.QueuePointer(PointerPhase::Up, command.to);
  pointerDown_ = false;
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Run(const TapCommand& command) {
  if (!ui_) return Fail("tap needs the interface");
  if (pointerDown_) return Fail("tap while the pointer is already down");
  const ScriptInterface::TapTarget target = ui_->FindTapTarget(command.path);
  if (!target.centre) return Fail("tap " + command.path + ": " + target.why);
  // Both phases are queued in one step, so pointerDown_ stays false throughout.
  input_.QueuePointer(PointerPhase::Down, *target.centre);
  input_.QueuePointer(PointerPhase::Up, *target.centre);
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Run(const KeyCommand& command) {
  input_.QueueKey(command.name, true);
  input_.QueueKey(command.name, false);
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Run(const WaitFramesCommand& command) {
  // Waiting 2 frames returns NeedsFrame twice, leaving 1 and then 0, and the third call is Done. A
  // count of 0 finishes without a frame.
  if (!begun_) framesLeft_ = command.frames;
  if (framesLeft_ <= 0) return Outcome::Done;
  --framesLeft_;
  return Outcome::NeedsFrame;
}

ScriptRunner::Outcome ScriptRunner::Run(const WaitSecondsCommand& command) {
  const double now = command.real ? RealNow() : ScaledNow();
  // The target is fixed on the first step: 0.5 s asked for at 2.0 ends at 2.5, and the slack
  // accepts a clock that has only summed to 2.4999999999.
  if (!begun_) mark_ = now + command.seconds;
  return now + kTimeSlack >= mark_ ? Outcome::Done : Outcome::NeedsFrame;
}

ScriptRunner::Outcome ScriptRunner::Run(const UntilCommand& command) {
  if (!begun_) mark_ = RealNow();
  // The state is rebuilt on each call and compared before the timeout is looked at, so a match on
  // the last check still succeeds, and a zero timeout gets one check.
  const nlohmann::json state = BuildStateLine(engine_, stateFields_, ui_);
  const auto field = state.find(command.field);
  if (field != state.end() && StateValueText(*field) == command.value) return Outcome::Done;
  if (RealNow() - mark_ + kTimeSlack >= command.timeout) {
    // The JSON form keeps a string's quotes, so the message tells the text "3" from the number 3,
    // although both match a wanted value of 3.
    const std::string now = field == state.end() ? "there is no " + command.field
                                                 : command.field + " is " + field->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return Fail("until " + command.field + "=" + command.value + " timed out after " +
                FormatNumber(command.timeout) + " s (" + now + ")");
  }
  return Outcome::NeedsFrame;
}

ScriptRunner::Outcome ScriptRunner::Run(const StateCommand&) {
  const nlohmann::json state = BuildStateLine(engine_, stateFields_, ui_);
  // By default dump() throws on invalid UTF-8; the replace handler writes a substitute character
  // instead, so odd text in a field cannot abort the run.
  out_ << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Run(const BotCommand& command) {
  // Indexed by the goal's numeric value, so the order here must follow the enum's.
  const char* const names[] = {"bot win", "bot die", "bot checkpoint"};
  const std::string name = names[static_cast<int>(command.goal)];
  if (!bot_) return Fail("bot needs the level bot");
  if (!begun_) {
    if (pointerDown_) return Fail(name + " while the pointer is down");
    std::string why;
    if (!bot_->Begin(command.goal, why)) return Fail(name + ": " + why);
    mark_ = RealNow();
  }
  std::string why;
  const LevelBot::Status status = bot_->Step(why);
  // A timeout leaves status at Playing and only fills in the reason, so it falls through to End()
  // and then to Fail(), as a failure reported by the bot does.
  if (status == LevelBot::Status::Playing) {
    const double timeout = command.timeout.value_or(kDefaultBotTimeout);
    if (RealNow() - mark_ + kTimeSlack < timeout) return Outcome::NeedsFrame;
    why = "timed out after " + FormatNumber(timeout) + " s";
  }
  bot_->End();
  if (status == LevelBot::Status::Reached) return Outcome::Done;
  return Fail(name + ": " + why);
}

ScriptRunner::Outcome ScriptRunner::Run(const ScreenshotCommand& command) {
  if (!screenshotHook_) return Fail("screenshot needs the renderer");
  std::string why;
  if (!screenshotHook_(command.file, why)) return Fail("screenshot " + command.file + ": " + why);
  return Outcome::Done;
}

ScriptRunner::Outcome ScriptRunner::Run(const QuitCommand&) {
  // Running out of commands also gives status 0; this flag is what lets SdlWindowHost::Run tell
  // the two apart and leave its loop.
  quitRequested_ = true;
  return Finish(0);
}

}  // namespace engine
