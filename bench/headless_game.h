#pragma once
// The whole game as `cutline --headless` runs it (stepped clock, null renderer
// and audio, the authored scene), for benchmarks that play real levels.
#include <memory>
#include <string>

#include "engine/animation/animation_system.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/host/ui_script_interface.h"
#include "engine/particles/particle_drawing.h"
#include "engine/particles/particle_world.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/desktop_platform.h"
#include "engine/platform/input.h"
#include "engine/render/null_renderer.h"
#include "engine/scene/engine.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/preferences.h"
#include "engine/storage/save_file_serializer.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_system.h"

class HeadlessGame {
 public:
  // The content benchmarked: $CUTLINE_BENCH_ASSETS_DIR when set, else the source tree's.
  static std::string AssetsDir();

  // Saves go to `dataDir`, which should be fresh for a run from the start.
  explicit HeadlessGame(const std::string& dataDir);
  ~HeadlessGame();

  // Copies the authored scene in; the first frame then starts the game.
  void LoadScene();

  engine::Engine& Engine() { return *_engine; }
  engine::Input& Input() { return _input; }
  engine::UiScriptInterface& Interface() { return _interface; }

 private:
  engine::PosixFileSystem _fileSystem;
  engine::SaveSerializer _saves;
  engine::Preferences _preferences;
  engine::Resources _resources;
  engine::Input _input;
  engine::UiSystem _ui;
  engine::UiScriptInterface _interface;
  engine::NullRenderer _renderer;
  engine::PhysicsWorld _physics;
  engine::NullAudioBackend _audioBackend;
  std::unique_ptr<engine::AudioSystem> _audio;
  std::unique_ptr<engine::TweenSystem> _tweens;
  std::unique_ptr<engine::AnimationSystem> _animation;
  std::unique_ptr<engine::ParticleWorld> _particles;
  std::unique_ptr<engine::ParticleDrawing> _particleDrawing;
  std::unique_ptr<engine::DesktopPlatform> _platform;
  std::unique_ptr<engine::Engine> _engine;
};
