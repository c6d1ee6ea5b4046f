#pragma once
// A fresh engine per test: stepped clock (1/60 s frames), null back-ends, a
// temporary data folder removed afterwards. Shared by every test binary; keep
// additions small and additive.
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/platform/input.h"
#include "engine/scene/scene.h"

namespace engine {
struct FakePlatform;
class FileSystem;
class NullRenderer;
class ParticleDrawing;
class ParticleWorld;
class PhysicsWorld;
class SaveSerializer;
class TweenSystem;
class UiSystem;
class AnimationSystem;
class AudioSystem;
class NullAudioBackend;
}  // namespace engine

namespace testing_support {

// A folder under /tmp removed (with its contents) when the object dies.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

class TestWorld {
 public:
  explicit TestWorld(uint64_t seed = 1);
  // Saves go to `dataDir` (which outlives the world) instead of a fresh folder,
  // so a later TestWorld on the same folder plays the next run of the game.
  TestWorld(uint64_t seed, std::string dataDir);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::Engine& GetEngine() { return *engine_; }
  engine::World& GetWorld() { return engine_->GetWorld(); }
  engine::Time& GetTime() { return engine_->GetTime(); }
  engine::SteppedClock& GetClock() { return *clock_; }
  // Pointer and key input, delivered in each frame's input phase.
  engine::Input& GetInput() { return input_; }
  // Templates and settings assets from AssetsDir().
  engine::Resources& GetResources() { return resources_; }
  const std::string& DataDir() const { return dataDir_.empty() ? dataFolder_.Path() : dataDir_; }
  static std::string AssetsDir();
  // Saves in DataDir(), also registered as the engine's SaveSerializer service.
  engine::SaveSerializer& GetSaveSerializer() { return *saveSerializer_; }
  // Tweens, also registered as the engine's TweenSystem service.
  engine::TweenSystem& GetTweens() { return *tweens_; }
  // Animators, also registered as the engine's AnimationSystem service.
  engine::AnimationSystem& GetAnimation() { return *animation_; }
  // Physics, also registered as the engine's PhysicsWorld service.
  engine::PhysicsWorld& GetPhysics() { return *physics_; }
  // Sound on the null back-end, also registered as the engine's AudioSystem service.
  engine::AudioSystem& GetAudio() { return *audio_; }
  engine::NullAudioBackend& GetAudioBackend() { return *audioBackend_; }
  // Culls and sorts every frame and draws nothing; the engine's Renderer service.
  engine::NullRenderer& GetRenderer() { return *renderer_; }
  // Particles, also registered as the engine's ParticleWorld service.
  engine::ParticleWorld& GetParticles() { return *particles_; }
  // Scripted fakes of every platform service (ads, analytics, web, ...), each registered as its service.
  engine::FakePlatform& GetPlatform() { return *platform_; }
  // Interface layout, pointer routing and draw lists, also registered as the engine's UiSystem service.
  engine::UiSystem& GetUi() { return *ui_; }

  void Step(int frames = 1);
  // Steps whole frames until at least this much real (clock) time has passed.
  void StepRealSeconds(double seconds);

 private:
  TempFolder dataFolder_;
  std::string dataDir_;  // empty: dataFolder_
  engine::Input input_;
  engine::Resources resources_{AssetsDir()};
  engine::SteppedClock* clock_ = nullptr;
  // Declared before the engine so they outlive it.
  std::unique_ptr<engine::FileSystem> fileSystem_;
  std::unique_ptr<engine::SaveSerializer> saveSerializer_;
  std::unique_ptr<engine::TweenSystem> tweens_;
  std::unique_ptr<engine::AnimationSystem> animation_;
  std::unique_ptr<engine::PhysicsWorld> physics_;
  std::unique_ptr<engine::NullRenderer> renderer_;
  std::unique_ptr<engine::ParticleWorld> particles_;
  std::unique_ptr<engine::ParticleDrawing> particleDrawing_;  // hands particles to the renderer
  std::unique_ptr<engine::NullAudioBackend> audioBackend_;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::unique_ptr<engine::FakePlatform> platform_;
  std::unique_ptr<engine::UiSystem> ui_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
