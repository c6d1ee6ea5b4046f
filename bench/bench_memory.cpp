// Memory of a whole play-through, headless, in one process.
//  - BM_PlayAllLevelsMemory: from a fresh save the level bot plays every listed
//    level in play order (the tutorial locations, then each regular location),
//    as `cutline --bot N` does. The game never plays its tutorials twice, so for
//    the second pass the saved progress is set back to the first level and the
//    menu's level rebuilt, as a fresh start would; then every level is played
//    again, with every pool and cache warm. Counters: peak resident memory
//    (VmHWM), resident memory after each pass, and the second pass's growth,
//    both read at the same point: the menu after the last win, and the growth
//    of the heap in use beside it (what stays allocated, fragmentation left
//    out). Targets: peak <= 150 MB, growth <= 2 MB.
#include <benchmark/benchmark.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <malloc.h>

#include "authored_levels.h"
#include "bot_run.h"
#include "core/statistics_manager.h"
#include "data_folder.h"
#include "engine/core/log.h"
#include "headless_game.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

namespace {

constexpr int kSettleFrames = 600;  // enough for the result screen's way back to the menu

// A "VmRSS:"-style line of /proc/self/status, in megabytes; empty when absent.
std::optional<double> StatusMegabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (!line.starts_with(key + ":")) continue;
    std::istringstream fields(line.substr(key.size() + 1));
    double kilobytes = 0.0;
    if (fields >> kilobytes) return kilobytes / 1024.0;
  }
  return std::nullopt;
}

// Megabytes the allocator holds for live allocations: unlike the resident
// size, blind to pages kept after frees.
double HeapInUseMegabytes() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// Starts the peak over from the current resident size, so earlier benchmarks
// of the same process do not count.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

bool MenuLevelBuilt() {
  const LevelsManager* levels = LevelsManager::ExistingInstance();
  const LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level && !level->IsLevelFinished();
}

// Plays `count` levels from the saved progress; false with `why` when the bot lost one.
bool PlayLevels(HeadlessGame& game, int count, std::string& why) {
  BotRun run(game, count);
  while (run.WantsFrame()) game.Engine().Frame();
  // The last result's way back builds the next level under the menu.
  for (int frame = 0; frame < kSettleFrames && !MenuLevelBuilt(); ++frame) game.Engine().Frame();
  if (run.WonAll() && MenuLevelBuilt()) return true;
  why = run.Errors().empty() ? "the menu's next level was not built" : run.Errors();
  return false;
}

void RestartProgress() {
  StatisticsManager& statistics = StatisticsManager::Instance();
  statistics.SetCurrentLocationIndex(0);
  statistics.SetCurrentLocationLevelIndex(0);
  LevelsManager::Instance().CreateLevel();
}

void BM_PlayAllLevelsMemory(benchmark::State& state) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::string why;
  const std::vector<testing_support::AuthoredLevel> levels =
      testing_support::AuthoredLevels(HeadlessGame::AssetsDir(), why);
  if (levels.empty()) {
    state.SkipWithError(("no authored level: " + why).c_str());
    return;
  }
  const int count = static_cast<int>(levels.size());
  for (auto _ : state) {
    ResetPeak();
    DataFolder data;
    HeadlessGame game(data.Path());
    game.LoadScene();
    if (!PlayLevels(game, count, why)) {
      state.SkipWithError(("first pass: " + why).c_str());
      return;
    }
    const double afterFirst = StatusMegabytes("VmRSS").value_or(0.0);
    const double heapAfterFirst = HeapInUseMegabytes();
    RestartProgress();
    if (!PlayLevels(game, count, why)) {
      state.SkipWithError(("second pass: " + why).c_str());
      return;
    }
    const double afterSecond = StatusMegabytes("VmRSS").value_or(0.0);
    const double heapAfterSecond = HeapInUseMegabytes();
    state.counters["levels"] = count;
    // Both passes' wins, as the saved progress counts them: 2 × levels.
    state.counters["levels_won"] = StatisticsManager::Instance().CompletedLevelsCount();
    state.counters["peak_mb"] = StatusMegabytes("VmHWM").value_or(0.0);
    state.counters["first_pass_rss_mb"] = afterFirst;
    state.counters["second_pass_rss_mb"] = afterSecond;
    state.counters["second_pass_growth_mb"] = afterSecond - afterFirst;
    state.counters["second_pass_heap_growth_mb"] = heapAfterSecond - heapAfterFirst;
  }
}
BENCHMARK(BM_PlayAllLevelsMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
