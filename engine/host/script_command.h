#pragma once
// The script language's commands, as the parser gives them to the runner. One
// command a line; coordinates are window pixels from the top left; times are
// seconds. This is a stable interface: add commands, never change the meaning of one.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include <glm/vec2.hpp>

#include "engine/platform/input.h"

namespace engine {

// down X Y / move X Y / up X Y
struct PointerCommand {
  PointerPhase phase = PointerPhase::Down;
  glm::vec2 position{0.0f};  // window pixels
  bool operator==(const PointerCommand&) const = default;
};

// drag X1 Y1 X2 Y2 SECONDS: down, a straight move over that much real time, up.
struct DragCommand {
  glm::vec2 from{0.0f};
  glm::vec2 to{0.0f};
  double seconds = 0.0;  // real time
  bool operator==(const DragCommand&) const = default;
};

// tap PATH: the interface object's path, names as in the scene.
struct TapCommand {
  std::string path;
  bool operator==(const TapCommand&) const = default;
};

// key NAME: press and release.
struct KeyCommand {
  std::string name;  // SDL key name, may hold spaces ("Left Shift")
  bool operator==(const KeyCommand&) const = default;
};

// wait N
struct WaitFramesCommand {
  int64_t frames = 0;
  bool operator==(const WaitFramesCommand&) const = default;
};

// wait Ns (scaled game time) / wait Nrs (real time)
struct WaitSecondsCommand {
  double seconds = 0.0;
  bool real = false;
  bool operator==(const WaitSecondsCommand&) const = default;
};

// until FIELD=VALUE [TIMEOUT_S]: FIELD is a top-level key of the state line; VALUE is
// compared with the text of its JSON value (a string without its quotes).
struct UntilCommand {
  static constexpr double kDefaultTimeout = 60.0;  // seconds, real time
  std::string field;
  std::string value;
  double timeout = kDefaultTimeout;
  bool operator==(const UntilCommand&) const = default;
};

struct StateCommand {
  bool operator==(const StateCommand&) const = default;
};

enum class BotGoal { Win, Die, Checkpoint };

// bot win|die|checkpoint [TIMEOUT_S]: win the level, get the player killed, or
// reach a checkpoint (the level stores one).
struct BotCommand {
  BotGoal goal = BotGoal::Win;
  std::optional<double> timeout;  // seconds, real time
  bool operator==(const BotCommand&) const = default;
};

// screenshot FILE.png
struct ScreenshotCommand {
  std::string file;
  bool operator==(const ScreenshotCommand&) const = default;
};

struct QuitCommand {
  bool operator==(const QuitCommand&) const = default;
};

using ScriptCommand = std::variant<PointerCommand, DragCommand, TapCommand, KeyCommand, WaitFramesCommand,
                                   WaitSecondsCommand, UntilCommand, StateCommand, BotCommand, ScreenshotCommand,
                                   QuitCommand>;

struct ScriptLine {
  int number = 0;  // counts every line read, from 1
  ScriptCommand command;
};

struct ScriptError {
  int line = 0;
  std::string why;
  // "script:LINE: why", as printed to standard error.
  std::string Text() const { return "script:" + std::to_string(line) + ": " + why; }
};

}  // namespace engine
