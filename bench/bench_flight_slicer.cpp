// The flight-slicer stage, headless, as `cutline --headless` plays it.
//  - BM_FlightSlicerStageFrame: the first listed level with a flight-slicer
//    stage, the level bot playing it from the menu to its win. Counted are the
//    frames while the thrown blade is steered: slow motion, the cuts of the
//    targets it passes through and their pieces falling. Targets: mean <= 1 ms,
//    p99 <= 4 ms (a cut's frame carries the slicing). The frames' thread CPU
//    time is counted beside the wall time: on a loaded machine the wall
//    time's tail is the scheduler's.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "authored_levels.h"
#include "bot_run.h"
#include "characters/player_character.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "core/statistics_manager.h"
#include "data_folder.h"
#include "frame_times.h"
#include "engine/core/log.h"
#include "headless_game.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "stages/controllable_flight_slicer.h"
#include "ui/screens/stages/flight_slicer_screen.h"
#include "ui/screens_manager.h"

namespace {

const testing_support::AuthoredLevel* FirstFlightSlicerLevel(const std::vector<testing_support::AuthoredLevel>& levels) {
  for (const testing_support::AuthoredLevel& level : levels) {
    if (level.text.find("\"FlightSlicerLaunchTrigger\"") != std::string::npos ||
        level.text.find("\"Prefabs/Stages/FlightSlicerArena\"") != std::string::npos) {
      return &level;
    }
  }
  return nullptr;
}

LevelBase* PlayedLevel() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  return level && level->Player() && !level->IsLevelFinished() ? level : nullptr;
}

// The blade flies and is steered: its screen is up (a tutorial over it stands the game still).
bool IsBladeSteered(const LevelBase& level) {
  const PlayerCharacter* player = level.Player();
  const CharacterFlightSlicerController* slicer = player ? player->CharacterFlightSlicerController() : nullptr;
  const ControllableFlightSlicer* blade = slicer ? slicer->CurrentFlightSlicer() : nullptr;
  const ScreensManager* screens = ScreensManager::ExistingInstance();
  return blade && blade->IsActive() && screens && dynamic_cast<FlightSlicerScreen*>(screens->CurrentScreen());
}

void BM_FlightSlicerStageFrame(benchmark::State& state) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::string why;
  const std::vector<testing_support::AuthoredLevel> levels =
      testing_support::AuthoredLevels(HeadlessGame::AssetsDir(), why);
  const testing_support::AuthoredLevel* chosen = FirstFlightSlicerLevel(levels);
  if (chosen == nullptr) {
    state.SkipWithError(("no listed level has a flight-slicer stage. " + why).c_str());
    return;
  }
  std::vector<double> frames;
  std::vector<double> cpuFrames;
  int cuts = 0;
  float slowest = 1.0f;
  for (auto _ : state) {
    DataFolder data;
    HeadlessGame game(data.Path());
    game.LoadScene();
    StatisticsManager::Instance().SetCurrentLocationIndex(chosen->locationIndex);
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(chosen->levelIndex);
    BotRun run(game, 1);
    while (run.WantsFrame()) {
      LevelBase* level = PlayedLevel();
      const bool counted = level && IsBladeSteered(*level);
      const int killsBefore = level ? level->KillsCount() : 0;
      const double cpuStart = ThreadCpuMilliseconds();
      const auto start = std::chrono::steady_clock::now();
      game.Engine().Frame();
      const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
      const double cpuTook = ThreadCpuMilliseconds() - cpuStart;
      if (!counted) continue;
      frames.push_back(took.count());
      cpuFrames.push_back(cpuTook);
      slowest = std::min(slowest, game.Engine().GetTime().TimeScale());
      if (LevelBase* after = PlayedLevel()) cuts += after->KillsCount() - killsBefore;
    }
    if (!run.WonAll()) state.SkipWithError(("the bot did not win " + chosen->templatePath + ": " + run.Errors()).c_str());
  }
  if (frames.empty()) {
    state.SkipWithError(("the blade never flew in " + chosen->templatePath).c_str());
    return;
  }
  state.counters["frames"] = static_cast<double>(frames.size());
  state.counters["cuts"] = cuts;
  state.counters["slowest_time_scale"] = slowest;
  CountFrames(state, std::move(frames), "");
  CountFrames(state, std::move(cpuFrames), "cpu_");
  state.SetLabel(chosen->templatePath);
}
BENCHMARK(BM_FlightSlicerStageFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
