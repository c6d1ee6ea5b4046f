#include "support/test_world.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/physics/physics.h"
#include "engine/storage/posix_file_system.h"
#include "engine/storage/save_file_serializer.h"
#include "engine/tween/tween.h"

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "cutline-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

TestWorld::TestWorld(uint64_t seed) {
  auto clock = std::make_unique<engine::SteppedClock>(1.0 / 60.0);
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
  physics_ = std::make_unique<engine::PhysicsWorld>();
  engine_->AddSystem(*physics_);
  engine_->SetService<engine::PhysicsWorld>(physics_.get());
}

TestWorld::~TestWorld() { engine_.reset(); }

std::string TestWorld::AssetsDir() { return CUTLINE_TEST_ASSETS; }

void TestWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame();
}

void TestWorld::StepRealSeconds(double seconds) {
  const double end = clock_->Now() + seconds - 1e-9;
  while (clock_->Now() < end) engine_->Frame();
}

}  // namespace testing_support
