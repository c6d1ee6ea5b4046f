#pragma once
// A fresh engine per test: stepped clock (1/60 s frames), null back-ends, a
// temporary data folder removed afterwards. Shared by every test binary; keep
// additions small and additive.
#include <memory>
#include <string>

#include "engine/scene/scene.h"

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
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  engine::Engine& GetEngine() { return *engine_; }
  engine::World& GetWorld() { return engine_->GetWorld(); }
  engine::Time& GetTime() { return engine_->GetTime(); }
  engine::SteppedClock& GetClock() { return *clock_; }
  const std::string& DataDir() const { return dataFolder_.Path(); }
  static std::string AssetsDir();

  void Step(int frames = 1);
  // Steps whole frames until at least this much real (clock) time has passed.
  void StepRealSeconds(double seconds);

 private:
  TempFolder dataFolder_;
  engine::SteppedClock* clock_ = nullptr;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
