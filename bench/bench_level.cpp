// Real levels, headless, as `cutline --headless` plays them.
//  - BM_BusiestLevelFrame: the busiest listed level (most live characters +
//    traps and breakables + free rigid bodies at its start), the level bot
//    playing it from the menu to its win. Counted are the frames of the
//    match (game logic, physics, animation, slicing, the null renderer); the
//    bot's own thinking runs between frames and is left out. Targets: mean
//    <= 1 ms, p99 <= 3 ms. The frames' thread CPU time is counted beside the
//    wall time: on a loaded machine the wall time's tail is the scheduler's.
//  - BM_BuildLevel: the levels manager building the current level from its
//    template (copy into the scene and initialise). Target: <= 5 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "authored_levels.h"
#include "bot_run.h"
#include "characters/character_base.h"
#include "core/statistics_manager.h"
#include "data_folder.h"
#include "frame_times.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "headless_game.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"
#include "world/breakables/breakable_object.h"
#include "world/traps/bomb_trigger.h"
#include "world/traps/boxing_glove.h"
#include "world/traps/falling_platform_trigger.h"
#include "world/traps/pendulum.h"

namespace {

// How busy a level starts: its live characters, its traps and breakables, and
// the free rigid bodies (those outside the characters: crates, platforms...).
struct Busyness {
  int characters = 0;
  int traps = 0;
  int bodies = 0;
  int Total() const { return characters + traps + bodies; }
  std::string Text() const {
    return std::to_string(characters) + " characters, " + std::to_string(traps) + " traps, " + std::to_string(bodies) +
           " bodies";
  }
};

// Active once copied: its own flag and its parents' below the prototype root.
bool StartsActive(const engine::SceneObject& object) {
  for (const engine::Transform* t = &object.GetTransform(); t->Parent(); t = t->Parent()) {
    if (!t->GetSceneObject().ActiveSelf()) return false;
  }
  return true;
}

template <class T>
int CountActive(engine::SceneObject& root) {
  int count = 0;
  for (T* component : root.GetComponentsInChildren<T>(true)) count += StartsActive(component->GetSceneObject());
  return count;
}

Busyness Measure(engine::SceneObject& root) {
  Busyness busy;
  busy.characters = CountActive<CharacterBase>(root);
  busy.traps = CountActive<BombTrigger>(root) + CountActive<FallingPlatformTrigger>(root) +
               CountActive<BoxingGlove>(root) + CountActive<Pendulum>(root) + CountActive<BreakableObject>(root);
  for (engine::Rigidbody* body : root.GetComponentsInChildren<engine::Rigidbody>(true)) {
    const engine::SceneObject& object = body->GetSceneObject();
    busy.bodies += StartsActive(object) && object.GetComponentInParent<CharacterBase>() == nullptr;
  }
  return busy;
}

struct Busiest {
  const testing_support::AuthoredLevel* level = nullptr;
  Busyness busyness;
  std::string Label() const { return level->templatePath + " (" + busyness.Text() + ")"; }
};

// The listed level with the highest total; the first listed wins a tie.
Busiest BusiestLevel(const std::vector<testing_support::AuthoredLevel>& levels) {
  engine::Resources resources(HeadlessGame::AssetsDir());
  Busiest busiest;
  for (const testing_support::AuthoredLevel& level : levels) {
    const auto loaded = resources.LoadTemplate(level.templatePath);
    if (!loaded) continue;
    const Busyness busy = Measure(const_cast<engine::SceneObject&>(loaded->Root()));
    if (!busiest.level || busy.Total() > busiest.busyness.Total()) busiest = {&level, busy};
  }
  return busiest;
}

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
  const Busiest busiest = BusiestLevel(levels);
  if (busiest.level == nullptr) {
    state.SkipWithError(("no authored level: " + why).c_str());
    return;
  }
  std::vector<double> frames;
  std::vector<double> cpuFrames;
  for (auto _ : state) {
    DataFolder data;
    HeadlessGame game(data.Path());
    game.LoadScene();
    PlaceProgressAt(*busiest.level);
    BotRun run(game, 1);
    while (run.WantsFrame()) {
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
    if (!run.WonAll()) state.SkipWithError(("the bot did not win " + busiest.level->templatePath + ": " + run.Errors()).c_str());
  }
  if (frames.empty()) return;
  state.counters["frames"] = static_cast<double>(frames.size());
  CountFrames(state, std::move(frames), "");
  CountFrames(state, std::move(cpuFrames), "cpu_");
  state.counters["characters"] = busiest.busyness.characters;
  state.counters["traps"] = busiest.busyness.traps;
  state.counters["bodies"] = busiest.busyness.bodies;
  state.SetLabel(busiest.Label());
}
BENCHMARK(BM_BusiestLevelFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BuildLevel(benchmark::State& state) {
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  std::string why;
  const std::vector<testing_support::AuthoredLevel> levels =
      testing_support::AuthoredLevels(HeadlessGame::AssetsDir(), why);
  const Busiest busiest = BusiestLevel(levels);
  if (busiest.level == nullptr) {
    state.SkipWithError(("no authored level: " + why).c_str());
    return;
  }
  DataFolder data;
  HeadlessGame game(data.Path());
  game.LoadScene();
  PlaceProgressAt(*busiest.level);
  for (int frame = 0; frame < 30; ++frame) game.Engine().Frame();  // up to the menu, its level built once
  LevelsManager& manager = LevelsManager::Instance();
  for (auto _ : state) {
    manager.CreateLevel();
    benchmark::DoNotOptimize(manager.CurrentLevel());
    state.PauseTiming();
    game.Engine().Frame();  // the old level's destruction is carried out at the frame's end
    state.ResumeTiming();
  }
  if (manager.CurrentLevel() == nullptr) state.SkipWithError(("no level built from " + busiest.level->templatePath).c_str());
  state.SetLabel(busiest.Label());
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMillisecond);

}  // namespace
