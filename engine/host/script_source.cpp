/*
 * Supplies script commands from a list parsed in advance or from a stream parsed one request at a
 * time. OpenScript() chooses between the two. A file with a malformed line is therefore refused
 * before any command runs, while a stream reports one only on reaching it.
 */
#include "engine/host/script_source.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/host/script_parser.h"

namespace engine {

ScriptFetch ParsedScriptSource::Next() {
  if (next_ >= lines_.size()) return {};
  return ScriptFetch{lines_[next_++], std::nullopt};
}

ScriptFetch StreamScriptSource::Next() {
  std::string text;
  // Skipped lines still count: a command after two blank lines is number 3.
  while (std::getline(stream_, text)) {
    ++lineNumber_;
    ScriptLineParse parsed = ParseScriptLine(text);
    if (!parsed.error.empty()) return ScriptFetch{std::nullopt, ScriptError{lineNumber_, std::move(parsed.error)}};
    if (parsed.command) return ScriptFetch{ScriptLine{lineNumber_, std::move(*parsed.command)}, std::nullopt};
  }
  return {};
}

std::unique_ptr<ScriptSource> OpenScript(const std::string& argument, std::istream& standardInput,
                                         std::string& error) {
  if (argument == "-") return std::make_unique<StreamScriptSource>(standardInput);
  std::error_code ignored;
  // On some platforms a folder opens like a file and fails only when read, so it is caught first.
  // With an error code passed in, the check returns false instead of throwing.
  if (std::filesystem::is_directory(argument, ignored)) {
    error = "script: '" + argument + "' is a folder";
    return nullptr;
  }
  std::ifstream file(argument, std::ios::binary);
  if (!file) {
    error = "script: cannot read '" + argument + "': " + std::strerror(errno);
    return nullptr;
  }
  std::ostringstream text;
  // An empty file sets the fail bit on text, not the bad bit on file, so it goes on to the parser
  // as an empty string.
  text << file.rdbuf();
  if (file.bad()) {
    error = "script: cannot read '" + argument + "'";
    return nullptr;
  }
  ParsedScript parsed = ParseScript(text.str());
  if (parsed.error) {
    error = parsed.error->Text();
    return nullptr;
  }
  return std::make_unique<ParsedScriptSource>(std::move(parsed.lines));
}

}  // namespace engine
