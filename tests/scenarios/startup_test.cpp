/*
 * Runs the game as a separate process and judges it by its exit status, standard output and
 * standard error. Most tests hand RunCutline a script file and look at the finished run, while the
 * piped ones keep a CutlineProcess open and feed it lines. Each state command answers with one
 * JSON line, so the number of lines shows which commands ran. The statuses expected are 0 for a
 * finished run, 2 for a refused or failed script or command line, and 1 for a window that can't be
 * opened. Runs that play keep their data under the test's own TempFolder, so no save carries over
 * between tests.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cutline_process.h"
#include "support/test_world.h"

namespace {

using namespace std::chrono_literals;
using testing_support::CutlineProcess;
using testing_support::RunCutline;
using testing_support::TempFolder;

// The stream is a temporary that closes at the end of its statement, so the text is on disk before
// the game gets the path. The name is fixed: a second call on the same folder replaces the first
// script.
std::string WriteScript(const TempFolder& folder, const std::string& text) {
  const std::string path = folder.Path() + "/script.txt";
  std::ofstream(path) << text;
  return path;
}

// A closing newline adds no empty line: "a\nb\n" gives two lines and "" gives none, so a size of 1
// means exactly one answer.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

TEST(Startup, HeadlessScriptSeesTheMenu) {
  TempFolder folder;
  const auto run = RunCutline(
      {"--headless", "--script", WriteScript(folder, "wait 30\nstate\n"), "--data-dir", folder.Path() + "/data"}, 60s);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  // With exceptions turned off, text that isn't JSON gives a discarded value, and the next check
  // fails with the line itself in its message.
  const nlohmann::json state = nlohmann::json::parse(lines[0], nullptr, false);
  ASSERT_TRUE(state.is_object()) << lines[0];
  EXPECT_EQ(state.value("frame", -1), 30);
  EXPECT_EQ(state.value("gameState", ""), "Menu") << lines[0];
  EXPECT_EQ(state.value("skin", ""), "classic") << "a first run wears the default skin";
}

TEST(Startup, MissingSceneLeavesAnEmptyWorldThatStillRuns) {
  TempFolder folder;
  // The temporary folder doubles as the assets folder; it holds the script but no scene.
  const auto run = RunCutline({"--headless", "--assets", folder.Path(), "--script",
                               WriteScript(folder, "wait 3\nstate\n"), "--data-dir", folder.Path() + "/data"},
                              60s);
  EXPECT_EQ(run.status, 0) << run.errors;
  // The missing scene is reported on standard error only; the run still counts as a success and
  // reaches frame 3.
  EXPECT_NE(run.errors.find("No scene template 'Scenes/Game'"), std::string::npos) << run.errors;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 1u) << run.out;
  EXPECT_EQ(nlohmann::json::parse(lines[0]).value("frame", -1), 3);
}

TEST(Startup, MalformedScriptExitsTwoBeforeAnyFrame) {
  TempFolder folder;
  const auto run = RunCutline({"--headless", "--script", WriteScript(folder, "state\n\n# then\nwiat 3\n"),
                               "--data-dir", folder.Path() + "/data"},
                              60s);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("script:4: unknown command 'wiat'"), std::string::npos) << run.errors;
  EXPECT_EQ(run.out, "") << "the first line must not have run";
}

TEST(Startup, FailingCommandExitsTwo) {
  TempFolder folder;
  // Both lines are well formed, so this failure comes while the script runs, not when it is read.
  const auto run = RunCutline({"--headless", "--script", WriteScript(folder, "wait 2\nuntil gameState=Nowhere 0.5\n"),
                               "--data-dir", folder.Path() + "/data"},
                              60s);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("script:2: until gameState=Nowhere timed out after 0.5 s"), std::string::npos)
      << run.errors;
}

TEST(Startup, PipedScriptAnswersEachStateAsItComes) {
  TempFolder folder;
  // A script named "-" is read from standard input, line by line as it arrives.
  CutlineProcess game({"--headless", "--script", "-", "--data-dir", folder.Path() + "/data", "--seed", "3"});
  game.Write("wait 30\nstate\n");
  const auto first = game.ReadLine(60s);
  ASSERT_TRUE(first.has_value()) << game.Errors();
  EXPECT_EQ(nlohmann::json::parse(*first)["frame"], 30);

  // The game waited for this line: no frame ran in between.
  game.Write("# a comment\n\nstate\nwait 10\nstate\n");
  const auto second = game.ReadLine(60s);
  const auto third = game.ReadLine(60s);
  ASSERT_TRUE(second.has_value() && third.has_value()) << game.Errors();
  EXPECT_EQ(nlohmann::json::parse(*second)["frame"], 30);
  // 30 frames from the first wait and 10 from the second.
  EXPECT_EQ(nlohmann::json::parse(*third)["frame"], 40);

  game.Write("bogus\n");
  EXPECT_EQ(game.Wait(60s), 2);
  EXPECT_NE(game.Errors().find("script:8: unknown command 'bogus'"), std::string::npos) << game.Errors();
  // ReadLine has taken the three state lines, so empty here means that nothing more was printed.
  EXPECT_EQ(game.Output(), "");
}

TEST(Startup, PipedScriptEndsWithItsInput) {
  TempFolder folder;
  CutlineProcess game({"--headless", "--script", "-", "--data-dir", folder.Path() + "/data"});
  game.Write("wait 5\n");
  // The end of input after a finished command is a normal end, hence status 0 and not 2.
  game.CloseInput();
  EXPECT_EQ(game.Wait(60s), 0) << game.Errors();
  EXPECT_EQ(game.Output(), "");
}

TEST(Startup, CommandLineRefusals) {
  TempFolder folder;
  const std::string data = folder.Path() + "/data";
  struct Case {
    std::vector<std::string> arguments;
    const char* error;  // fragment of standard error
  };
  const Case cases[] = {
      {{"--fast"}, "unknown option '--fast'"},
      {{"--frames", "many"}, "usage: cutline"},
      {{"--headless", "--data-dir", data, "--bot", "2", "--script", "-"}, "--bot plays on its own; it takes no --script"},
      {{"--headless", "--data-dir", data, "--script", folder.Path() + "/none.txt"}, "script: cannot read"},
  };
  for (const Case& c : cases) {
    // Names the failing case, as all of them share the checks below.
    SCOPED_TRACE(c.error);
    const auto run = RunCutline(c.arguments, 60s);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
    EXPECT_EQ(run.out, "");
  }
}

TEST(Startup, HelpAndFrameLimit) {
  const auto help = RunCutline({"--help"}, 60s);
  // Usage that was asked for goes to standard output with status 0; after a bad --frames value it
  // is expected on standard error with status 2.
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: cutline"), std::string::npos);

  TempFolder folder;
  // Without --headless the game opens a window (SDL may find one even with no DISPLAY);
  // when it cannot, that is one clear error.
  const auto limited = RunCutline({"--frames", "20", "--data-dir", folder.Path() + "/data"}, 60s);
  // Both outcomes are accepted, as a machine may have no display; a failure must then point to
  // --headless.
  if (limited.status != 0) {
    EXPECT_EQ(limited.status, 1);
    EXPECT_NE(limited.errors.find("cutline: "), std::string::npos) << limited.errors;
    EXPECT_NE(limited.errors.find("--headless runs without one"), std::string::npos) << limited.errors;
  }
  // Holds either way: a frame limit alone prints no state line.
  EXPECT_EQ(limited.out, "");
}

}  // namespace
