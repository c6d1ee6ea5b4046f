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

#include "engine/animation/animation_system.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log.h"
#include "engine/host/command_line.h"
#include "engine/host/headless_host.h"
#include "engine/host/sdl_window_host.h"
#include "engine/host/script_runner.h"
#include "engine/host/script_source.h"
#include "engine/host/state_line.h"
#include "engine/host/ui_script_interface.h"
#include "engine/particles/particle_drawing.h"
#include "engine/particles/particle_world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/input.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/engine.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_serializer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/gl_ui_renderer.h"
#include "engine/ui/ui_system.h"
#include "game/bot/bot_session_script.h"
#include "game/bot/level_bot_player.h"
#include "game/core/game_state_fields.h"
#include "game/levels/developer_options.h"

namespace {

constexpr int kUsageStatus = 2;
constexpr int kWindowStatus = 1;      // no window or GL context to play in
constexpr int kScreenshotStatus = 1;  // --screenshot could not be written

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
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The platform's own flags (--language, --from-notification, --notch) come out before the host parses the rest.
  engine::PlatformLaunchOptions platformOptions;
  if (std::string error; !engine::TakePlatformLaunchOptions(arguments, platformOptions, error)) {
    std::cerr << "cutline: " << error << "\n" << engine::CommandLineUsage();
    return kUsageStatus;
  }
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
  if (options.bot && options.script) {
    std::cerr << "cutline: --bot plays on its own; it takes no --script\n" << engine::CommandLineUsage();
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

  const uint64_t seed = options.seed ? *options.seed : PickSeed();
  if (!options.seed) engine::LogInfo("Seed " + std::to_string(seed) + " (--seed " + std::to_string(seed) + " replays this run)");

  // Services outlive the engine: components may still save in OnDestroy.
  engine::PosixFileSystem fileSystem;
  engine::SaveSerializer saves(options.dataDir, fileSystem);
  engine::Preferences preferences(options.dataDir, fileSystem);
  engine::Resources resources(options.assetsDir);
  engine::Input input;
  engine::UiSystem ui(input);
  engine::PhysicsWorld physics;  // outlives the engine: colliders leave it as they are destroyed

  // A window to play in. A headless run draws with the null renderer; a screenshot
  // there draws that one frame offscreen, in a hidden GL window opened on first need.
  std::unique_ptr<engine::GlWindow> window;
  std::unique_ptr<engine::Renderer> renderer;
  std::unique_ptr<engine::GlRenderer> glRenderer;  // the window's, or the offscreen one
  std::unique_ptr<engine::GlUiRenderer> uiRenderer;
  engine::GlRenderer* windowRenderer = nullptr;  // = renderer in a windowed run
  auto openGl = [&](bool visible, std::string& why) {
    window = engine::GlWindow::Create({.title = "Cutline", .size = engine::Input::kDefaultWindowSize, .visible = visible}, why);
    if (!window) return false;
    engine::LogInfo("GL: " + window->Describe());
    glRenderer = std::make_unique<engine::GlRenderer>(*window, engine::GlRendererOptions{.shaderFolder = options.assetsDir + "/Shaders"});
    uiRenderer = std::make_unique<engine::GlUiRenderer>(engine::ShaderDialect::Desktop330);
    return true;
  };
  if (!options.headless) {
    std::string why;
    if (!openGl(true, why)) {
      std::cerr << "cutline: " << why << " (--headless runs without one)\n";
      return kWindowStatus;
    }
    windowRenderer = glRenderer.get();
    renderer = std::move(glRenderer);
  } else {
    renderer = std::make_unique<engine::NullRenderer>();
  }
  // Sound from the device in a windowed run; headless, or with no device, the null back-end.
  std::unique_ptr<engine::AudioBackend> audioBackend;
  if (!options.headless) audioBackend = engine::SdlAudioBackend::Open();
  if (!audioBackend) audioBackend = std::make_unique<engine::NullAudioBackend>();
  std::unique_ptr<engine::AudioSystem> audio;  // needs the engine's time, outlives the engine
  std::unique_ptr<engine::TweenSystem> tweens;  // needs the engine's time, outlives the engine
  std::unique_ptr<engine::AnimationSystem> animation;  // likewise
  std::unique_ptr<engine::ParticleWorld> particles;     // likewise
  std::unique_ptr<engine::ParticleDrawing> particleDrawing;
  std::unique_ptr<engine::DesktopPlatform> platform;    // needs the engine's clock, outlives the engine

  std::unique_ptr<engine::Clock> clock;
  if (options.headless) {
    clock = std::make_unique<engine::SteppedClock>(engine::HeadlessHost::kFrameSeconds);
  } else {
    clock = std::make_unique<engine::RealClock>();
  }
  engine::Engine engine(std::move(clock), seed);
  tweens = std::make_unique<engine::TweenSystem>(engine.GetTime());
  animation = std::make_unique<engine::AnimationSystem>(engine.GetTime());
  particles = std::make_unique<engine::ParticleWorld>(engine.GetTime());
  particleDrawing = std::make_unique<engine::ParticleDrawing>(resources.ResourcesPath());
  audio = std::make_unique<engine::AudioSystem>(*audioBackend, engine.GetTime());
  platform = std::make_unique<engine::DesktopPlatform>(options.dataDir, fileSystem, preferences, input, engine.GetClock(),
                                                      platformOptions);
  platform->Register(engine);
  engine.SetService<engine::SaveSerializer>(&saves);
  engine.SetService<engine::Preferences>(&preferences);
  engine.SetService<engine::Resources>(&resources);
  engine.SetService<engine::Input>(&input);
  engine.SetService<engine::Renderer>(renderer.get());
  engine.SetService<engine::TweenSystem>(tweens.get());
  engine.SetService<engine::AnimationSystem>(animation.get());
  engine.SetService<engine::PhysicsWorld>(&physics);
  engine.SetService<engine::ParticleWorld>(particles.get());
  engine.SetService<engine::AudioSystem>(audio.get());
  engine.SetService<engine::UiSystem>(&ui);
  engine.AddSystem(input);
  engine.AddSystem(resources);
  engine.AddSystem(*tweens);
  engine.AddSystem(*animation);
  engine.AddSystem(physics);
  engine.AddSystem(*particles);  // after the tweens: emitters move before they emit
  engine.AddSystem(*audio);

  engine.AddSystem(*particleDrawing);
  // After the systems that submit quads in their Draw step.
  engine.AddSystem(*renderer);
  if (windowRenderer) {
    // The interface draws inside the GL frame, over the scene and before it is shown
    // or read back, so the renderer runs the UI's drawing step rather than the engine.
    ui.SetBackend(uiRenderer.get());
    windowRenderer->SetOverlay([&ui] { ui.Draw(); });
  } else {
    engine.AddSystem(ui);
  }
  // Writes the frame as it stands: the window's last one, or headless, one drawn
  // now offscreen (without this frame's particles, which went to the null renderer).
  std::string noGl;  // why no offscreen context could be had, once tried
  auto saveScreenshot = [&](const std::string& file, std::string& why) {
    if (windowRenderer) return windowRenderer->SaveScreenshot(file, why);
    if (!glRenderer && (!noGl.empty() || !openGl(false, noGl))) {
      engine::LogWarning("screenshot " + file + ": no GL context (" + noGl + "); nothing written");
      return true;
    }
    glRenderer->Settings() = renderer->Settings();
    ui.SetBackend(uiRenderer.get());
    glRenderer->SetOverlay([&ui] { ui.Draw(); });
    glRenderer->Draw();
    ui.SetBackend(nullptr);
    return glRenderer->SaveScreenshot(file, why);
  };

#ifndef NDEBUG
  // Debug builds only: the space key wins the level being played.
  DeveloperOptions::SetWinKeyEnabled(true);
#endif
  if (auto scene = resources.LoadTemplate("Scenes/Game")) {
    engine::Instantiate(*scene);
  } else {
    engine::LogError("No scene template 'Scenes/Game' in " + resources.ResourcesPath() + "; starting with an empty world");
  }

  engine::UiScriptInterface scriptInterface(ui);
  scriptInterface.SetDecorationKinds(ButtonDecorationKinds());
  LevelBotPlayer levelBot(engine, input);
  // --bot N plays from the menu through a script the bot writes as it goes.
  if (options.bot) script = std::make_unique<BotSessionScript>(*options.bot, engine.GetWorld(), scriptInterface);
  std::optional<engine::ScriptRunner> runner;
  if (script) {
    runner.emplace(engine, input, *script, AddGameStateFields, std::cout, std::cerr);
    runner->SetInterface(&scriptInterface);
    runner->SetLevelBot(&levelBot);
    runner->SetScreenshotHook(saveScreenshot);
  }
  int status = 0;
  if (options.headless) {
    engine::HeadlessHost host(engine, options.frames);
    status = host.Run(runner ? &*runner : nullptr);
  } else {
    engine::SdlWindowHost host(engine, *window, input, options.frames);
    status = host.Run(runner ? &*runner : nullptr);
  }
  if (options.bot && status != 0) {
    // The level that was not won gets its state line too.
    std::cout << engine::BuildStateLine(engine, AddGameStateFields, &scriptInterface)
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
              << '\n' << std::flush;
  }

  if (options.screenshot) {
    if (std::string why; !saveScreenshot(*options.screenshot, why)) {
      engine::LogError("--screenshot " + *options.screenshot + ": " + why);
      if (status == 0) status = kScreenshotStatus;
    }
  }
  return status;
}
