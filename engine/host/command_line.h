#pragma once
// The `cutline` command line. A stable interface: add flags, never change one.
//
//   cutline [--headless] [--frames N] [--seed S] [--data-dir DIR] [--assets DIR]
//           [--script FILE|-] [--screenshot FILE.png] [--bot N] [--help]
//
// Flags take their value as the next argument or after '=' (--frames=10). The
// environment and the binary's folder come in through CommandLineEnvironment so the
// defaults can be tested.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct CommandLine {
  bool help = false;
  bool headless = false;
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<uint64_t> seed;   // none: the host picks one and says which
  std::string dataDir;            // where saves go
  std::string assetsDir;          // holds Resources/ and StreamingAssets/
  std::optional<std::string> script;      // a file, or "-" for standard input
  std::optional<std::string> screenshot;  // FILE.png
  std::optional<int64_t> bot;             // levels to play

  bool operator==(const CommandLine&) const = default;
};

struct CommandLineEnvironment {
  std::function<std::optional<std::string>(const std::string& name)> getVariable;
  std::string binaryFolder;  // the folder holding the running binary
  std::string buildAssets;   // the source tree's assets, for runs from the build folder
};

struct CommandLineParse {
  CommandLine options;
  std::string error;  // set when the arguments are bad
};

CommandLineParse ParseCommandLine(const std::vector<std::string>& arguments, const CommandLineEnvironment& environment);

std::string CommandLineUsage();

}  // namespace engine
