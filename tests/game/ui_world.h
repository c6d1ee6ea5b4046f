#pragma once
// A test world with the game's authored screens manager, and taps delivered
// through the interface's pointer routing as a finger would.
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/assets/instantiate.h"
#include "engine/ui/ui_system.h"
#include "support/test_world.h"
#include "ui/screens_manager.h"

namespace ui_testing {

// The whole game as it starts: the boot scene, the first level built, the menu up.
struct BootTheGame {};

class UiWorld {
 public:
  UiWorld() : screens(ScreensManager::Instance()) { world.Step(); }
  explicit UiWorld(BootTheGame) : screens(BootScene(world)) { world.Step(); }

  engine::SceneObject* Find(const std::string& path) { return world.GetUi().Find(path).object; }

  glm::vec2 CenterOf(const std::string& path) {
    engine::SceneObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    if (object == nullptr) return glm::vec2(0.0f);
    return world.GetUi().CenterOf(*object).value_or(glm::vec2(-1.0f));
  }

  void Tap(glm::vec2 windowPoint) {
    world.GetInput().QueuePointer(engine::PointerPhase::Down, windowPoint);
    world.Step();
    world.GetInput().QueuePointer(engine::PointerPhase::Up, windowPoint);
    world.Step();
  }
  void Tap(const std::string& path) { Tap(CenterOf(path)); }

  // Long enough for any screen's show or hide animation to end.
  void Settle() { world.StepRealSeconds(kAnimationsSeconds); }
  static constexpr double kAnimationsSeconds = 0.6;

  testing_support::TestWorld world;
  ScreensManager& screens;

 private:
  static ScreensManager& BootScene(testing_support::TestWorld& world) {
    if (auto scene = world.GetResources().LoadTemplate("Scenes/Game")) engine::Instantiate(*scene);
    return ScreensManager::Instance();
  }
};

}  // namespace ui_testing
