#include "support/test_world.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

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
