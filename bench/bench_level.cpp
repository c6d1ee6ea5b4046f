// Real levels, headless, as `cutline --headless` plays them.
//  - BM_BusiestLevelFrame: the level with the most enemies and traps, the level
//    bot playing it from the menu to its win. Counted are the frames of the
//    match (game logic, physics, animation, slicing, the null renderer); the
//    bot's own thinking runs between frames and is left out. Targets: mean
//    <= 1 ms, p99 <= 3 ms. The frames' thread CPU time is counted beside the
//    wall time: on a loaded machine the wall time's tail is the scheduler's.
//  - BM_BuildLevel: the levels manager building the current level from its
//    template (copy into the scene and initialise). Target: <= 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "authored_levels.h"
#include "bot/bot_session_script.h"
#include "bot/level_bot_player.h"
#include "core/game_state_fields.h"
#include "core/statistics_manager.h"
#include "engine/core/log.h"
#include "engine/host/script_runner.h"
#include "headless_game.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

namespace {

int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The busiest level: most characters, then most trigger volumes.
const testing_support::AuthoredLevel* BusiestLevel(const std::vector<testing_support::AuthoredLevel>& levels) {
  const testing_support::AuthoredLevel* busiest = nullptr;
  int best = -1;
  for (const testing_support::AuthoredLevel& level : levels) {
    const int weight = Count(level.text, "Prefabs/Characters/") * 10 + Count(level.text, "Trigger\"");
    if (weight > best) {
      best = weight;
      busiest = &level;
    }
  }
  return busiest;
}

double ThreadCpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Mean, p99 and max of a set of frame times, under `prefix`.
void CountFrames(benchmark::State& state, std::vector<double> frames, const std::string& prefix) {
  std::sort(frames.begin(), frames.end());
  double sum = 0.0;
  for (const double f : frames) sum += f;
  state.counters[prefix + "mean_ms"] = sum / static_cast<double>(frames.size());
  state.counters[prefix + "p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  state.counters[prefix + "max_ms"] = frames.back();
}

class DataFolder {
 public:
  DataFolder() : _path(std::filesystem::temp_directory_path() / ("cutline-bench-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
  }
  ~DataFolder() { std::filesystem::remove_all(_path); }
  std::string Path() const { return _path.string(); }

 private:
  std::filesystem::path _path;
};

// The saved progress that makes `level` the one the menu builds.
void PlaceProgressAt(const testing_support::AuthoredLevel& level) {
  StatisticsManager& statistics = StatisticsManager::Instance();
  statistics.SetCurrentLocationIndex(level.locationIndex);
  statistics.SetCurrentLocationLevelIndex(level.levelIndex);
}

bool InMatch() {
  const LevelsManager* levels = LevelsManager::ExistingInstance();
  const LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level && level->Player() && !level->IsLevelFinished();
}

void BM_BusiestLevelFrame(benchmark::State& state) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::string why;
  const std::vector<testing_support::AuthoredLevel> levels =
      testing_support::AuthoredLevels(HeadlessGame::AssetsDir(), why);
  const testing_support::AuthoredLevel* busiest = BusiestLevel(levels);
  if (busiest == nullptr) {
    state.SkipWithError(("no authored level: " + why).c_str());
    return;
  }
  std::vector<double> frames;
  std::vector<double> cpuFrames;
  int status = 0;
  for (auto _ : state) {
    DataFolder data;
    HeadlessGame game(data.Path());
    game.LoadScene();
    PlaceProgressAt(*busiest);
    LevelBotPlayer bot(game.Engine(), game.Input());
    BotSessionScript session(1, game.Engine().GetWorld(), game.Interface());
    std::ostringstream out;
    std::ostringstream errors;
    engine::ScriptRunner runner(game.Engine(), game.Input(), session, AddGameStateFields, out, errors);
    runner.SetInterface(&game.Interface());
    runner.SetLevelBot(&bot);
    while (runner.Advance() == engine::ScriptRunner::Progress::StepFrame) {
      const bool counted = InMatch();
      const double cpuStart = ThreadCpuMilliseconds();
      const auto start = std::chrono::steady_clock::now();
      game.Engine().Frame();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      const double cpuTook = ThreadCpuMilliseconds() - cpuStart;
      if (counted) {
        frames.push_back(took.count());
        cpuFrames.push_back(cpuTook);
      }
    }
    status = runner.ExitStatus();
    if (status != 0) state.SkipWithError(("the bot did not win " + busiest->templatePath + ": " + errors.str()).c_str());
  }
  if (frames.empty()) return;
  state.counters["frames"] = static_cast<double>(frames.size());
  CountFrames(state, std::move(frames), "");
  CountFrames(state, std::move(cpuFrames), "cpu_");
  state.SetLabel(busiest->templatePath);
}
BENCHMARK(BM_BusiestLevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BuildLevel(benchmark::State& state) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::string why;
  const std::vector<testing_support::AuthoredLevel> levels =
      testing_support::AuthoredLevels(HeadlessGame::AssetsDir(), why);
  const testing_support::AuthoredLevel* busiest = BusiestLevel(levels);
  if (busiest == nullptr) {
    state.SkipWithError(("no authored level: " + why).c_str());
    return;
  }
  DataFolder data;
  HeadlessGame game(data.Path());
  game.LoadScene();
  PlaceProgressAt(*busiest);
  for (int frame = 0; frame < 30; ++frame) game.Engine().Frame();  // up to the menu, its level built once
  LevelsManager& manager = LevelsManager::Instance();
  for (auto _ : state) {
    manager.CreateLevel();
    benchmark::DoNotOptimize(manager.CurrentLevel());
    state.PauseTiming();
    game.Engine().Frame();  // the old level's destruction is carried out at the frame's end
    state.ResumeTiming();
  }
  if (manager.CurrentLevel() == nullptr) state.SkipWithError(("no level built from " + busiest->templatePath).c_str());
  state.SetLabel(busiest->templatePath);
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace
