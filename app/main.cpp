// cutline: picks the host, sets up the engine's services and starts the game scene.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/host/command_line.h"
#include "engine/host/headless_host.h"
#include "engine/host/script_runner.h"
#include "engine/host/script_source.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_serializer.h"
#include "engine/tween/tween_system.h"
#include "game/core/game_state_fields.h"

namespace {

constexpr int kUsageStatus = 2;

std::string BinaryFolder(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path().string();
  return std::filesystem::absolute(argv0, error).parent_path().string();
}

engine::CommandLineEnvironment Environment(const char* argv0) {
  engine::CommandLineEnvironment environment;
  environment.getVariable = [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
  environment.binaryFolder = BinaryFolder(argv0);
  environment.buildAssets = CUTLINE_DEFAULT_ASSETS;
  return environment;
}

uint64_t PickSeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const engine::CommandLineParse parsed = engine::ParseCommandLine(arguments, Environment(argv[0]));
  if (!parsed.error.empty()) {
    std::cerr << "cutline: " << parsed.error << "\n" << engine::CommandLineUsage();
    return kUsageStatus;
  }
  const engine::CommandLine& options = parsed.options;
  if (options.help) {
    std::cout << engine::CommandLineUsage();
    return 0;
  }
  if (options.screenshot) {
    std::cerr << "cutline: --screenshot needs the window features, which this build does not have yet\n";
    return kUsageStatus;
  }
  if (options.bot) {
    std::cerr << "cutline: --bot needs the level features, which this build does not have yet\n";
    return kUsageStatus;
  }

  // A script file is checked whole before the game starts, so a typo costs no run.
  std::unique_ptr<engine::ScriptSource> script;
  if (options.script) {
    std::string error;
    script = engine::OpenScript(*options.script, std::cin, error);
    if (!script) {
      std::cerr << error << "\n";
      return engine::ScriptRunner::kFailedStatus;
    }
  }

  if (!options.headless) engine::LogInfo("No window host in this build yet: running headless");
  const uint64_t seed = options.seed ? *options.seed : PickSeed();
  if (!options.seed) engine::LogInfo("Seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " replays this run)");

  // Services outlive the engine: components may still save in OnDestroy.
  engine::PosixFileSystem fileSystem;
  engine::SaveSerializer saves(options.dataDir, fileSystem);
  engine::Preferences preferences(options.dataDir, fileSystem);
  engine::Resources resources(options.assetsDir);
  engine::Input input;
  std::unique_ptr<engine::TweenSystem> tweens;  // needs the engine's time, outlives the engine

  engine::Engine engine(std::make_unique<engine::SteppedClock>(engine::HeadlessHost::kFrameSeconds), seed);
  tweens = std::make_unique<engine::TweenSystem>(engine.GetTime());
  engine.SetService<engine::SaveSerializer>(&saves);
  engine.SetService<engine::Preferences>(&preferences);
  engine.SetService<engine::Resources>(&resources);
  engine.SetService<engine::Input>(&input);
  engine.SetService<engine::TweenSystem>(tweens.get());
  engine.AddSystem(input);
  engine.AddSystem(resources);
  engine.AddSystem(*tweens);

  if (auto scene = resources.LoadTemplate("Scenes/Game")) {
    engine::Instantiate(*scene);
  } else {
    engine::LogError("No scene template 'Scenes/Game' in " + resources.ResourcesPath() + "; starting with an empty world");
  }

  std::optional<engine::ScriptRunner> runner;
  if (script) runner.emplace(engine, input, *script, AddGameStateFields, std::cout, std::cerr);
  engine::HeadlessHost host(engine, options.frames);
  return host.Run(runner ? &*runner : nullptr);
}
