#pragma once
// The script parser: text in, commands or the first malformed line out. Pure (no
// engine, no files), so the fuzzer and the tests drive it directly.
//
// One command a line; `#` starts a comment anywhere on a line; blank lines are fine.
// Line numbers count every line, comments and blank ones included, from 1.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/script_command.h"

namespace engine {

struct ScriptLineParse {
  std::optional<ScriptCommand> command;  // empty for a blank or comment-only line
  std::string error;                     // set when the line is malformed
};

ScriptLineParse ParseScriptLine(std::string_view text);

struct ParsedScript {
  std::vector<ScriptLine> lines;    // the commands before the first error
  std::optional<ScriptError> error;  // the first malformed line
};

ParsedScript ParseScript(std::string_view text);

}  // namespace engine
