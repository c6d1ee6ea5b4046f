/*
 * Assembles a game without display or sound output around one engine. The constructor makes the
 * engine, then the systems that need its time or clock, then registers the services and adds the
 * systems. The engine is given plain pointers and references to members of this object, so they
 * must outlive it. LoadScene is called afterwards, before the first frame.
 */
#include "headless_game.h"

#include <cstdlib>

#include "engine/assets/instantiate.h"
#include "engine/host/headless_host.h"

std::string HeadlessGame::AssetsDir() {
  const char* chosen = std::getenv("CUTLINE_BENCH_ASSETS_DIR");
  // A variable that is set but empty counts as not set.
  return chosen && *chosen ? chosen : CUTLINE_BENCH_ASSETS;
}

// The initialisers follow the member order in the header, so the file system exists before the
// saves and preferences that use it, and the input before the interface.
HeadlessGame::HeadlessGame(const std::string& dataDir)
    : _saves(dataDir, _fileSystem),
      _preferences(dataDir, _fileSystem),
      _resources(AssetsDir()),
      _ui(_input),
      _interface(_ui) {
  _engine = std::make_unique<engine::Engine>(
      std::make_unique<engine::SteppedClock>(engine::HeadlessHost::kFrameSeconds), 7);
  engine::Engine& engine = *_engine;
  // These take the engine's time, so they cannot be made before the engine is.
  _tweens = std::make_unique<engine::TweenSystem>(engine.GetTime());
  _animation = std::make_unique<engine::AnimationSystem>(engine.GetTime());
  _particles = std::make_unique<engine::ParticleWorld>(engine.GetTime());
  _particleDrawing = std::make_unique<engine::ParticleDrawing>(_resources.ResourcesPath());
  _audio = std::make_unique<engine::AudioSystem>(_audioBackend, engine.GetTime());
  _platform = std::make_unique<engine::DesktopPlatform>(dataDir, _fileSystem, _preferences, _input, engine.GetClock(),
                                                       engine::PlatformLaunchOptions{});
  _platform->Register(engine);
  engine.SetService<engine::SaveSerializer>(&_saves);
  engine.SetService<engine::Preferences>(&_preferences);
  engine.SetService<engine::Resources>(&_resources);
  engine.SetService<engine::Input>(&_input);
  engine.SetService<engine::Renderer>(&_renderer);
  engine.SetService<engine::TweenSystem>(_tweens.get());
  engine.SetService<engine::AnimationSystem>(_animation.get());
  engine.SetService<engine::PhysicsWorld>(&_physics);
  engine.SetService<engine::ParticleWorld>(_particles.get());
  engine.SetService<engine::AudioSystem>(_audio.get());
  engine.SetService<engine::UiSystem>(&_ui);
  engine.AddSystem(_input);
  engine.AddSystem(_resources);
  engine.AddSystem(*_tweens);
  engine.AddSystem(*_animation);
  engine.AddSystem(_physics);
  engine.AddSystem(*_particles);
  engine.AddSystem(*_audio);
  engine.AddSystem(*_particleDrawing);
  engine.AddSystem(_renderer);
  engine.AddSystem(_ui);
}

// The engine goes first, while the services and systems it points to still exist.
HeadlessGame::~HeadlessGame() { _engine.reset(); }

void HeadlessGame::LoadScene() {
  // A scene that does not load adds nothing to the world, and the caller is not told.
  if (auto scene = _resources.LoadTemplate("Scenes/Game")) engine::Instantiate(*scene);
}
