/*
 * Parses the script language into ScriptLine records. ParseScript cuts the text at newlines,
 * numbers the lines and hands each to ParseScriptLine, which strips the comment, takes the first
 * word as the command's name and picks a parser by it. A line's result holds a command, an error,
 * or neither when the line is blank. The helpers pass string_views into the caller's text, and
 * commands copy what they keep into strings. The first error ends the parse.
 */
#include "engine/host/script_parser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {

// Carriage return counts as space, so files with CRLF line ends parse; newline is absent because
// ParseScript has already cut there.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Split(std::string_view text) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (i > start) tokens.push_back(text.substr(start, i - start));
  }
  return tokens;
}

// Echoed text is cut short so a garbage line gives a readable error.
std::string Quote(std::string_view text) {
  constexpr size_t kMaxEcho = 40;
  if (text.size() > kMaxEcho) return "'" + std::string(text.substr(0, kMaxEcho)) + "...'";
  return "'" + std::string(text) + "'";
}

bool ParseNumber(std::string_view token, double& value) {
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
  // from_chars reads 'inf' and 'nan' as numbers, so isfinite turns them away; the ptr check
  // refuses leftovers such as the 'x' in '3x'.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A number that must be zero or more; sets `error` otherwise.
bool ParseNonNegative(std::string_view token, std::string_view what, double& value, std::string& error) {
  if (!ParseNumber(token, value)) {
    error = std::string(what) + " " + Quote(token) + " is not a number";
    return false;
  }
  if (value < 0.0) {
    error = std::string(what) + " " + Quote(token) + " is negative";
    return false;
  }
  return true;
}

bool ParsePoint(std::string_view x, std::string_view y, glm::vec2& point, std::string& error) {
  double px = 0.0;
  double py = 0.0;
  // The || stops at the first failure, so the message names x when both are bad, and point is
  // written only when both are good.
  if (!ParseNonNegative(x, "x", px, error) || !ParseNonNegative(y, "y", py, error)) return false;
  point = glm::vec2(static_cast<float>(px), static_cast<float>(py));
  return true;
}

ScriptLineParse Fail(std::string why) { return ScriptLineParse{std::nullopt, std::move(why)}; }
ScriptLineParse Give(ScriptCommand command) { return ScriptLineParse{std::move(command), {}}; }

ScriptLineParse ParsePointer(PointerPhase phase, std::string_view name, const std::vector<std::string_view>& args) {
  if (args.size() != 2) return Fail(std::string(name) + " takes X Y");
  PointerCommand command{phase, {}};
  std::string error;
  if (!ParsePoint(args[0], args[1], command.position, error)) return Fail(std::move(error));
  return Give(command);
}

ScriptLineParse ParseDrag(const std::vector<std::string_view>& args) {
  if (args.size() != 5) return Fail("drag takes X1 Y1 X2 Y2 SECONDS");
  DragCommand command;
  std::string error;
  if (!ParsePoint(args[0], args[1], command.from, error) || !ParsePoint(args[2], args[3], command.to, error) ||
      !ParseNonNegative(args[4], "duration", command.seconds, error)) {
    return Fail(std::move(error));
  }
  return Give(command);
}

ScriptLineParse ParseWait(const std::vector<std::string_view>& args) {
  if (args.size() != 1) return Fail("wait takes N (frames), Ns (game seconds) or Nrs (real seconds)");
  std::string_view token = args[0];
  std::string error;
  if (token.ends_with("rs") || token.ends_with("s")) {
    // 'rs' also ends in 's', so it is tested first to cut the right length: '2.5rs' leaves '2.5'
    // as real seconds, '3s' leaves '3' as game seconds. A bare 's' leaves nothing, which fails as
    // a number.
    const bool real = token.ends_with("rs");
    token.remove_suffix(real ? 2 : 1);
    WaitSecondsCommand command{0.0, real};
    if (!ParseNonNegative(token, "wait", command.seconds, error)) return Fail(std::move(error));
    return Give(command);
  }
  WaitFramesCommand command;
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, command.frames);
  // Reading stops at the dot in '1.5', so fractions of a frame are refused.
  if (ec != std::errc() || ptr != end || command.frames < 0) {
    return Fail("wait " + Quote(token) + " is not a whole number of frames (use Ns or Nrs for seconds)");
  }
  return Give(command);
}

ScriptLineParse ParseUntil(const std::vector<std::string_view>& args) {
  if (args.empty() || args.size() > 2) return Fail("until takes FIELD=VALUE [TIMEOUT_S]");
  const std::string_view expression = args[0];
  // The first '=' divides: 'mode=a=b' compares the field mode with 'a=b'. The field must have a
  // name, but the value may be empty, as in 'mode='. Neither can hold a space, because the
  // arguments were split at spaces.
  const size_t equals = expression.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    return Fail("until " + Quote(expression) + " is not FIELD=VALUE");
  }
  UntilCommand command;
  command.field = std::string(expression.substr(0, equals));
  command.value = std::string(expression.substr(equals + 1));
  if (args.size() == 2) {
    std::string error;
    if (!ParseNonNegative(args[1], "timeout", command.timeout, error)) return Fail(std::move(error));
  }
  return Give(command);
}

ScriptLineParse ParseBot(const std::vector<std::string_view>& args) {
  if (args.empty() || args.size() > 2) return Fail("bot takes win|die|checkpoint [TIMEOUT_S]");
  BotCommand command;
  if (args[0] == "win") {
    command.goal = BotGoal::Win;
  } else if (args[0] == "die") {
    command.goal = BotGoal::Die;
  } else if (args[0] == "checkpoint") {
    command.goal = BotGoal::Checkpoint;
  } else {
    return Fail("bot " + Quote(args[0]) + ": the goal is win, die or checkpoint");
  }
  if (args.size() == 2) {
    double timeout = 0.0;
    std::string error;
    if (!ParseNonNegative(args[1], "timeout", timeout, error)) return Fail(std::move(error));
    // Set only when the script gave one, so a reader of the command can tell no timeout from a
    // timeout of 0.
    command.timeout = timeout;
  }
  return Give(command);
}

bool EndsWithPng(std::string_view file) {
  // Four characters are at most a bare '.png' with no name. The test also keeps size() - 4 from
  // wrapping on shorter text.
  if (file.size() <= 4) return false;
  std::string_view suffix = file.substr(file.size() - 4);
  std::string lower(suffix);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return lower == ".png";
}

}  // namespace

ScriptLineParse ParseScriptLine(std::string_view text) {
  // The cut comes before anything else and knows no quoting, so a path, key or file name cannot
  // hold a '#'.
  if (size_t hash = text.find('#'); hash != std::string_view::npos) text = text.substr(0, hash);
  text = Trim(text);
  if (text.empty()) return {};

  size_t nameEnd = 0;
  while (nameEnd < text.size() && !IsSpace(text[nameEnd])) ++nameEnd;
  const std::string_view name = text.substr(0, nameEnd);
  // Key names, paths and file names may hold spaces: those commands take the rest of the line.
  const std::string_view rest = Trim(text.substr(nameEnd));
  // Both forms are kept: 'key Left Shift' uses rest whole, while 'drag' needs its five separate
  // words.
  const std::vector<std::string_view> args = Split(rest);

  if (name == "down") return ParsePointer(PointerPhase::Down, name, args);
  if (name == "move") return ParsePointer(PointerPhase::Move, name, args);
  if (name == "up") return ParsePointer(PointerPhase::Up, name, args);
  if (name == "drag") return ParseDrag(args);
  if (name == "wait") return ParseWait(args);
  if (name == "until") return ParseUntil(args);
  if (name == "bot") return ParseBot(args);
  if (name == "tap") {
    if (rest.empty()) return Fail("tap takes PATH");
    return Give(TapCommand{std::string(rest)});
  }
  if (name == "key") {
    if (rest.empty()) return Fail("key takes NAME");
    return Give(KeyCommand{std::string(rest)});
  }
  if (name == "screenshot") {
    if (!EndsWithPng(rest)) return Fail("screenshot takes FILE.png");
    return Give(ScreenshotCommand{std::string(rest)});
  }
  if (name == "state" || name == "quit") {
    if (!rest.empty()) return Fail(std::string(name) + " takes nothing after it");
    if (name == "state") return Give(StateCommand{});
    return Give(QuitCommand{});
  }
  return Fail("unknown command " + Quote(name));
}

ParsedScript ParseScript(std::string_view text) {
  ParsedScript script;
  int number = 0;
  while (!text.empty()) {
    const size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    // When no newline is left, text becomes empty and the loop ends. A closing newline leaves
    // nothing behind it, so it adds no extra line.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    ++number;
    ScriptLineParse parsed = ParseScriptLine(line);
    if (!parsed.error.empty()) {
      // Commands read before the bad line stay in script.lines, so a caller must look at error
      // first.
      script.error = ScriptError{number, std::move(parsed.error)};
      return script;
    }
    if (parsed.command) script.lines.push_back(ScriptLine{number, std::move(*parsed.command)});
  }
  return script;
}

}  // namespace engine
