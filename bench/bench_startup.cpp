// Start-up to the interactive menu: from the start of the program to the first
// frame whose state line shows the menu screen with its play button taking taps.
//  - BM_StartupToMenu/headless: `cutline --headless --script -`, the real binary
//    spawned afresh on a fresh data folder, asked for a state line after every
//    frame. Target: <= 250 ms.
//  - BM_StartupToMenu/window: the same with a window (run it under xvfb-run);
//    skipped when no window can be opened.
//  - BM_StartupToMenuInProcess: the game's own part of it, without the process
//    and its libraries: the scene copied in and frames stepped until the menu.
// Each reports the frames it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_state_fields.h"
#include "cutline_process.h"
#include "engine/host/state_line.h"
#include "headless_game.h"

namespace {

constexpr int kMaxFrames = 600;

bool MenuTakesInput(const nlohmann::json& state) {
  const nlohmann::json screens = state.value("screens", nlohmann::json::array());
  if (std::find(screens.begin(), screens.end(), "MenuScreen") == screens.end()) return false;
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    if (button.value("kind", "") == "ChangeGameStateButton" &&
        button.value("path", "").find("MenuScreen") != std::string::npos) {
      return true;
    }
  }
  return false;
}

std::string FreshFolder() {
  std::string folder = (std::filesystem::temp_directory_path() / "cutline-bench-XXXXXX").string();
  return mkdtemp(folder.data()) ? folder : std::string();
}

// Seconds from the spawn to the first state line showing the menu, and the frame
// it came in; nullopt when the game never got there.
struct Reached {
  double seconds = 0.0;
  int frame = 0;
};
std::optional<Reached> StartToMenu(bool headless, const std::string& dataDir, std::string& why) {
  std::vector<std::string> arguments = {"--script", "-", "--seed", "1", "--data-dir", dataDir,
                                        "--assets", HeadlessGame::AssetsDir()};
  if (headless) arguments.insert(arguments.begin(), "--headless");
  const auto start = std::chrono::steady_clock::now();
  testing_support::CutlineProcess game(arguments);
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    game.Write("state\n");
    const std::optional<std::string> line = game.ReadLine(std::chrono::seconds(30));
    if (!line) {
      why = "the game ended or hung before its menu: " + game.Errors();
      return std::nullopt;
    }
    const nlohmann::json state = nlohmann::json::parse(*line, nullptr, false);
    if (state.is_object() && MenuTakesInput(state)) {
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      return Reached{took.count(), state.value("frame", 0)};
    }
    game.Write("wait 1\n");
  }
  why = "no menu in " + std::to_string(kMaxFrames) + " frames";
  return std::nullopt;
}

void BM_StartupToMenu(benchmark::State& state, bool headless) {
  int frames = 0;
  for (auto _ : state) {
    const std::string folder = FreshFolder();
    std::string why;
    const std::optional<Reached> reached = StartToMenu(headless, folder, why);
    std::filesystem::remove_all(folder);
    if (!reached) {
      state.SkipWithError(why.c_str());
      return;
    }
    state.SetIterationTime(reached->seconds);
    frames = reached->frame;
  }
  state.counters["frames"] = frames;
}
BENCHMARK_CAPTURE(BM_StartupToMenu, headless, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_StartupToMenu, window, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupToMenuInProcess(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    const std::string folder = FreshFolder();
    {
      HeadlessGame game(folder);
      game.Interface().SetDecorationKinds(ButtonDecorationKinds());
      game.LoadScene();
      frames = 0;
      while (frames < kMaxFrames) {
        game.Engine().Frame();
        ++frames;
        if (MenuTakesInput(engine::BuildStateLine(game.Engine(), AddGameStateFields, &game.Interface()))) break;
      }
      state.PauseTiming();
    }
    std::filesystem::remove_all(folder);
    state.ResumeTiming();
    if (frames >= kMaxFrames) {
      state.SkipWithError("no menu");
      return;
    }
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartupToMenuInProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
