#pragma once
// Where a script's commands come from: a whole file parsed before any frame runs,
// or a stream (standard input) read one line at a time as the runner asks, so a
// piped run steps no frame while it waits for the next command.
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/script_command.h"

namespace engine {

struct ScriptFetch {
  std::optional<ScriptLine> line;    // the next command
  std::optional<ScriptError> error;  // a malformed line; neither set: the end
};

class ScriptSource {
 public:
  virtual ~ScriptSource() = default;
  // May block on a stream; the host calls it between frames only.
  virtual ScriptFetch Next() = 0;
};

class ParsedScriptSource final : public ScriptSource {
 public:
  explicit ParsedScriptSource(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  ScriptFetch Next() override;

 private:
  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
};

class StreamScriptSource final : public ScriptSource {
 public:
  explicit StreamScriptSource(std::istream& stream) : stream_(stream) {}
  ScriptFetch Next() override;

 private:
  std::istream& stream_;
  int lineNumber_ = 0;
};

// `--script` as given: "-" reads `standardInput` line by line; a file is read and
// parsed whole. Null with `error` set ("script:LINE: why" for a malformed line).
std::unique_ptr<ScriptSource> OpenScript(const std::string& argument, std::istream& standardInput,
                                         std::string& error);

}  // namespace engine
