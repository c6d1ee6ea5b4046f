/*
 * Builds an engine around a stepped clock, adds each system to it, and registers most of them as
 * services too. The engine gets references and raw pointers while TestWorld keeps the ownership,
 * so the systems have to outlive the engine. Tests then drive everything through Step or
 * StepRealSeconds, which run whole frames.
 */
#include "support/test_world.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/animation/animation_system.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/particles/particle_drawing.h"
#include "engine/particles/particles.h"
#include "engine/platform/fake_platform.h"
#include "engine/physics/physics.h"
#include "engine/render/null_renderer.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cutline-test-XXXXXX").string();
  // mkdtemp overwrites the trailing X characters in place, so it needs the string's own writable
  // buffer, and pattern afterwards holds the real folder name.
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // The error_code overload reports a failed removal through its argument instead of throwing out
  // of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TestWorld::TestWorld(uint64_t seed) : TestWorld(seed, std::string()) {}

// When dataDir is empty, DataDir() falls back to the temporary folder. That folder is created and
// removed either way, but a folder passed in by the caller is left in place.
TestWorld::TestWorld(uint64_t seed, std::string dataDir) : dataDir_(std::move(dataDir)) {
  auto clock = std::make_unique<engine::SteppedClock>(1.0 / 60.0);
  // Taken before the move below, since the engine owns the clock from then on. The pointer is
  // valid only as long as engine_ is.
  clock_ = clock.get();
  engine_ = std::make_unique<engine::Engine>(std::move(clock), seed);
  engine_->AddSystem(input_);
  engine_->SetService<engine::Input>(&input_);
  fileSystem_ = std::make_unique<engine::PosixFileSystem>();
  saveSerializer_ = std::make_unique<engine::SaveSerializer>(DataDir(), *fileSystem_);
  engine_->SetService<engine::SaveSerializer>(saveSerializer_.get());
  engine_->AddSystem(resources_);
  engine_->SetService<engine::Resources>(&resources_);
  tweens_ = std::make_unique<engine::TweenSystem>(engine_->GetTime());
  engine_->AddSystem(*tweens_);
  engine_->SetService<engine::TweenSystem>(tweens_.get());
  animation_ = std::make_unique<engine::AnimationSystem>(engine_->GetTime());
  engine_->AddSystem(*animation_);
  engine_->SetService<engine::AnimationSystem>(animation_.get());
  physics_ = std::make_unique<engine::PhysicsWorld>();
  engine_->AddSystem(*physics_);
  engine_->SetService<engine::PhysicsWorld>(physics_.get());
  audioBackend_ = std::make_unique<engine::NullAudioBackend>();
  audio_ = std::make_unique<engine::AudioSystem>(*audioBackend_, engine_->GetTime());
  engine_->AddSystem(*audio_);
  engine_->SetService<engine::AudioSystem>(audio_.get());
  particles_ = std::make_unique<engine::ParticleWorld>(engine_->GetTime());
  engine_->AddSystem(*particles_);
  engine_->SetService<engine::ParticleWorld>(particles_.get());
  renderer_ = std::make_unique<engine::NullRenderer>();
  particleDrawing_ = std::make_unique<engine::ParticleDrawing>(resources_.ResourcesPath());
  engine_->AddSystem(*particleDrawing_);
  engine_->AddSystem(*renderer_);
  engine_->SetService<engine::Renderer>(renderer_.get());
  ui_ = std::make_unique<engine::UiSystem>(input_);
  engine_->AddSystem(*ui_);
  engine_->SetService<engine::UiSystem>(ui_.get());
  platform_ = std::make_unique<engine::FakePlatform>();
  platform_->Register(*engine_);
}

// The engine goes first, while the systems and services it points to still exist.
TestWorld::~TestWorld() { engine_.reset(); }

std::string TestWorld::AssetsDir() { return CUTLINE_TEST_ASSETS; }

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame();
}

// Zero or negative seconds run no frame.
void TestWorld::StepRealSeconds(double seconds) {
  // The small slack absorbs rounding in the summed frame times. Half a second is 30 frames; if the
  // clock then read a hair under 0.5, a bare comparison would run a 31st.
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) engine_->Frame();
}

}  // namespace testing_support
