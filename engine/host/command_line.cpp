/*
 * Turns the argument list into a CommandLine, or into a message that says what is wrong.
 * ParseCommandLine walks the arguments once from left to right, checks each value as it meets it
 * and stops at the first bad one. Folders that were not named are filled in after the walk, from
 * the variables and paths in CommandLineEnvironment. Parsing changes nothing outside its result;
 * it reads the environment and asks the file system whether a folder exists.
 */
#include "engine/host/command_line.h"

#include <charconv>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

// The whole text must be the number: '10x' stops before the end and fails, as do empty text and a
// value too large for Integer. An unsigned Integer also refuses a minus sign, so '--seed -1' is an
// error.
template <class Integer>
bool ParseInteger(const std::string& text, Integer& value) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc() && ptr == end;
}

bool EndsWithPng(const std::string& file) {
  // A bare '.png' has no name before it and is refused; 'shot.PNG' passes, since the suffix is
  // folded to lower case first.
  if (file.size() <= 4) return false;
  std::string suffix = file.substr(file.size() - 4);
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return suffix == ".png";
}

std::optional<std::string> NonEmptyVariable(const CommandLineEnvironment& environment, const std::string& name) {
  // Calling an empty std::function would throw, so no lookup counts as no variable.
  if (!environment.getVariable) return std::nullopt;
  std::optional<std::string> value = environment.getVariable(name);
  // A variable set to nothing counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
  if (value && value->empty()) return std::nullopt;
  return value;
}

// Saves follow the XDG layout: $XDG_DATA_HOME, else ~/.local/share.
std::string DefaultDataDir(const CommandLineEnvironment& environment) {
  if (auto xdg = NonEmptyVariable(environment, "XDG_DATA_HOME")) return (std::filesystem::path(*xdg) / "cutline").string();
  if (auto home = NonEmptyVariable(environment, "HOME")) {
    return (std::filesystem::path(*home) / ".local" / "share" / "cutline").string();
  }
  return {};
}

// An installed game keeps its content beside the binary; a build runs from the source tree's.
std::string DefaultAssetsDir(const CommandLineEnvironment& environment) {
  if (!environment.binaryFolder.empty()) {
    const std::filesystem::path beside = std::filesystem::path(environment.binaryFolder) / "assets";
    // The error_code overload reports failure as false instead of throwing, so a failed check
    // falls back to buildAssets.
    std::error_code ignored;
    if (std::filesystem::is_directory(beside, ignored)) return beside.string();
  }
  return environment.buildAssets;
}

CommandLineParse Bad(std::string why) { return CommandLineParse{{}, std::move(why)}; }

}  // namespace

CommandLineParse ParseCommandLine(const std::vector<std::string>& arguments, const CommandLineEnvironment& environment) {
  CommandLine options;
  bool dataDirGiven = false;
  bool assetsGiven = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    std::string flag = arguments[i];
    std::optional<std::string> inlineValue;
    // Splits at the first '=' only: '--script=a=b' gives the flag '--script' and the value 'a=b'.
    // The value is copied out before resize cuts it off.
    if (const size_t equals = flag.find('='); flag.starts_with("--") && equals != std::string::npos) {
      inlineValue = flag.substr(equals + 1);
      flag.resize(equals);
    }
    if (flag == "--help" || flag == "-h" || flag == "--headless") {
      if (inlineValue) return Bad(flag + " takes no value");
      if (flag == "--headless") {
        options.headless = true;
        continue;
      }
      // Help ends the walk at once: later arguments go unchecked and default folders are not
      // filled in.
      options.help = true;
      return CommandLineParse{options, {}};
    }

    const bool takesValue = flag == "--frames" || flag == "--seed" || flag == "--data-dir" || flag == "--assets" ||
                            flag == "--script" || flag == "--screenshot" || flag == "--bot";
    if (!takesValue) return Bad("unknown option '" + arguments[i] + "'");
    if (!inlineValue) {
      if (i + 1 >= arguments.size()) return Bad(flag + " needs a value");
      // Moves i past the value so the loop does not read it as a flag. It is taken as it stands,
      // which lets '-' through for --script.
      inlineValue = arguments[++i];
    }
    const std::string& value = *inlineValue;
    if (value.empty()) return Bad(flag + " needs a value");

    if (flag == "--frames") {
      int64_t frames = 0;
      if (!ParseInteger(value, frames) || frames < 0) return Bad("--frames takes a whole number of frames, not '" + value + "'");
      options.frames = frames;
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!ParseInteger(value, seed)) return Bad("--seed takes a whole number from 0 to 2^64-1, not '" + value + "'");
      options.seed = seed;
    } else if (flag == "--bot") {
      int64_t levels = 0;
      if (!ParseInteger(value, levels) || levels < 1) return Bad("--bot takes a number of levels, not '" + value + "'");
      options.bot = levels;
    } else if (flag == "--screenshot") {
      if (!EndsWithPng(value)) return Bad("--screenshot takes FILE.png, not '" + value + "'");
      options.screenshot = value;
    } else if (flag == "--script") {
      options.script = value;
    } else if (flag == "--data-dir") {
      options.dataDir = value;
      dataDirGiven = true;
    } else {
      // Only --assets is left here, given the takesValue list; a flag added there needs a branch
      // above this one.
      std::error_code ignored;
      if (!std::filesystem::is_directory(value, ignored)) return Bad("--assets '" + value + "' is not a folder");
      options.assetsDir = value;
      assetsGiven = true;
    }
  }

  if (!dataDirGiven) {
    options.dataDir = DefaultDataDir(environment);
    // With a data folder given, missing variables are no error.
    if (options.dataDir.empty()) return Bad("no --data-dir given, and neither XDG_DATA_HOME nor HOME is set");
  }
  if (!assetsGiven) options.assetsDir = DefaultAssetsDir(environment);
  return CommandLineParse{options, {}};
}

std::string CommandLineUsage() {
  return "usage: cutline [--headless] [--frames N] [--seed S] [--data-dir DIR] [--assets DIR]\n"
         "               [--script FILE|-] [--screenshot FILE.png] [--bot N] [--help]\n"
         "  --headless           no window: a stepped clock at 1/60 s a frame, as fast as it goes\n"
         "  --frames N           stop after N frames\n"
         "  --seed S             one seed for every random pick, so a run replays exactly\n"
         "  --data-dir DIR       where saves go (default $XDG_DATA_HOME/cutline,\n"
         "                       else ~/.local/share/cutline)\n"
         "  --assets DIR         the content folder (default: assets/ beside the binary,\n"
         "                       else the source tree's)\n"
         "  --script FILE|-      drive the game from a command file; - reads standard input\n"
         "  --screenshot FILE.png  write the last frame\n"
         "  --bot N              the level bot plays N levels\n";
}

}  // namespace engine
