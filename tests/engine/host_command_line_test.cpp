/*
 * Feeds argument lists to ParseCommandLine together with a made-up environment, so the results
 * depend neither on the real variables nor on where the test binary lies. Tables cover accepted
 * flags, refused ones and the default folders; the last tests cover a missing home and the help
 * flag. Success is an empty error string, and a failure is matched by a fragment of its message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/host/command_line.h"
#include "support/test_world.h"

namespace {

using engine::CommandLine;

// Builds the environment by hand. The lambda holds its own copy of the map, so the result stays
// valid after the arguments are gone.
engine::CommandLineEnvironment Environment(std::map<std::string, std::string> variables,
                                           std::string binaryFolder = {}) {
  engine::CommandLineEnvironment environment;
  // An unset variable gives nullopt, while one set to "" gives an empty string. DefaultFolders
  // needs the two kept apart to test an empty XDG_DATA_HOME.
  environment.getVariable = [variables](const std::string& name) -> std::optional<std::string> {
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
  environment.binaryFolder = std::move(binaryFolder);
  // The assets folder expected when neither a flag nor a folder beside the binary supplies one.
  environment.buildAssets = "/src/assets";
  return environment;
}

TEST(CommandLine, ReadsEveryFlag) {
  testing_support::TempFolder assets;
  const auto environment = Environment({{"XDG_DATA_HOME", "/xdg"}});
  // Starts from the defaults this environment leads to, so a row states just what its flags
  // change. With XDG_DATA_HOME at /xdg the data folder is /xdg/cutline.
  const auto with = [](auto change) {
    CommandLine options;
    options.dataDir = "/xdg/cutline";
    options.assetsDir = "/src/assets";
    change(options);
    return options;
  };
  struct Case {
    std::vector<std::string> arguments;
    CommandLine expected;
  };
  // Values may follow as the next argument or after an equals sign, and a repeated flag keeps the
  // last value. The seed row is the largest 64-bit number. The assets row needs a folder that
  // exists, because a path that is not a folder is refused.
  const Case cases[] = {
      {{}, with([](CommandLine&) {})},
      {{"--headless"}, with([](CommandLine& o) { o.headless = true; })},
      {{"--frames", "120"}, with([](CommandLine& o) { o.frames = 120; })},
      {{"--frames=0"}, with([](CommandLine& o) { o.frames = 0; })},
      {{"--seed", "18446744073709551615"}, with([](CommandLine& o) { o.seed = UINT64_MAX; })},
      {{"--data-dir", "/saves"}, with([](CommandLine& o) { o.dataDir = "/saves"; })},
      {{"--assets", assets.Path()}, with([&](CommandLine& o) { o.assetsDir = assets.Path(); })},
      {{"--script", "-"}, with([](CommandLine& o) { o.script = "-"; })},
      {{"--script=play.txt"}, with([](CommandLine& o) { o.script = "play.txt"; })},
      {{"--screenshot", "out/last.png"}, with([](CommandLine& o) { o.screenshot = "out/last.png"; })},
      {{"--bot", "3"}, with([](CommandLine& o) { o.bot = 3; })},
      {{"--headless", "--frames", "5", "--seed", "7", "--script", "s.txt", "--data-dir=/d"},
       with([](CommandLine& o) {
         o.headless = true;
         o.frames = 5;
         o.seed = 7;
         o.script = "s.txt";
         o.dataDir = "/d";
       })},
      {{"--frames", "1", "--frames", "2"}, with([](CommandLine& o) { o.frames = 2; })},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.arguments) joined += a + " ";
    SCOPED_TRACE(joined);
    const engine::CommandLineParse parsed = engine::ParseCommandLine(c.arguments, environment);
    EXPECT_EQ(parsed.error, "");
    // Compares the options as a whole, not just the field the row is about.
    EXPECT_TRUE(parsed.options == c.expected);
  }
}

TEST(CommandLine, RefusesBadArguments) {
  struct Case {
    std::vector<std::string> arguments;
    const char* error;  // fragment
  };
  // "--frames=" and an empty "--data-dir" count as having no value. The seed 18446744073709551616
  // is one more than 64 bits can hold and must be refused, not wrapped to 0. "10x" shows that
  // digits at the front are not enough.
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"headless"}, "unknown option 'headless'"},
      {{"-x"}, "unknown option '-x'"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames="}, "--frames needs a value"},
      {{"--frames", "-1"}, "--frames takes a whole number"},
      {{"--frames", "ten"}, "--frames takes a whole number"},
      {{"--frames", "10x"}, "--frames takes a whole number"},
      {{"--seed", "-3"}, "--seed takes a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed takes a whole number"},
      {{"--bot", "0"}, "--bot takes a number of levels"},
      {{"--screenshot", "shot.bmp"}, "--screenshot takes FILE.png"},
      {{"--assets", "/no/such/folder"}, "--assets '/no/such/folder' is not a folder"},
      {{"--script"}, "--script needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a value"},
  };
  // HOME is set so that a missing data folder cannot be the error that gets reported.
  const auto environment = Environment({{"HOME", "/home/p"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const engine::CommandLineParse parsed = engine::ParseCommandLine(c.arguments, environment);
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
  }
}

TEST(CommandLine, DefaultFolders) {
  // One folder contains an "assets" subfolder and the other does not, so the last two rows differ
  // only in what is found beside the binary.
  testing_support::TempFolder withAssets;
  std::filesystem::create_directory(withAssets.Path() + "/assets");
  testing_support::TempFolder withoutAssets;
  struct Case {
    const char* name;
    std::map<std::string, std::string> variables;
    std::string binaryFolder;
    std::string dataDir;
    std::string assetsDir;
  };
  const Case cases[] = {
      {"xdg first", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "", "/xdg/cutline", "/src/assets"},
      {"empty xdg falls back to home", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "",
       "/home/p/.local/share/cutline", "/src/assets"},
      {"assets beside the binary", {{"HOME", "/home/p"}}, withAssets.Path(), "/home/p/.local/share/cutline",
       withAssets.Path() + "/assets"},
      {"no assets beside the binary", {{"HOME", "/home/p"}}, withoutAssets.Path(), "/home/p/.local/share/cutline",
       "/src/assets"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::CommandLineParse parsed = engine::ParseCommandLine({}, Environment(c.variables, c.binaryFolder));
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.dataDir, c.dataDir);
    EXPECT_EQ(parsed.options.assetsDir, c.assetsDir);
  }
}

TEST(CommandLine, WithoutAnyHomeTheDataDirMustBeGiven) {
  const auto environment = Environment({});
  EXPECT_NE(engine::ParseCommandLine({}, environment).error.find("neither XDG_DATA_HOME nor HOME"), std::string::npos);
  // An explicit data folder removes the need for either variable.
  EXPECT_EQ(engine::ParseCommandLine({"--data-dir", "/d"}, environment).error, "");
}

TEST(CommandLine, HelpWinsOverEverythingAfterIt) {
  // The environment is empty, so help must also win over the complaint about a missing home. In
  // the last list "--bogus" comes after "--help" and goes unreported.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"},
                                                    {"-h"},
                                                    {"--headless", "--help", "--bogus"}}) {
    SCOPED_TRACE(arguments.back());
    const engine::CommandLineParse parsed = engine::ParseCommandLine(arguments, Environment({}));
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.help);
  }
  EXPECT_NE(engine::CommandLineUsage().find("--script FILE|-"), std::string::npos);
}

}  // namespace
