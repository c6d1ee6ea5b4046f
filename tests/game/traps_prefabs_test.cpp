// The authored trap templates: each loads cleanly and does its part to a
// player who walks into it.
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "guns_fixture.h"
#include "support/log_capture.h"
#include "world/breakables/breakable_object.h"
#include "world/traps/falling_platform_trigger.h"

namespace {

// Fuses, delays and piece counts come from the templates themselves, and the frame counts here
// bracket them. Place the trap before moving the player, since Place runs 5 frames of its own.
class TrapPrefabTest : public guns_fixture::ArenaTest {
 protected:
  // The template at Prefabs/Traps/`name`, placed; loading and the first frames log nothing.
  engine::SceneObject& Place(const std::string& name, glm::vec3 at) {
    // Lives until the function returns, so it covers the load, the instantiation and the 5 frames.
    // A line of any level but Info fails the test without stopping it.
    testing_support::ScopedLogCapture log;
    auto source = world.GetResources().LoadTemplate("Prefabs/Traps/" + name);
    EXPECT_NE(source, nullptr) << name;
    engine::SceneObject& trap = engine::Instantiate(*source);
    trap.GetTransform().SetPosition(at);
    world.Step(5);
    for (const auto& line : log.Lines()) {
      if (line.level != engine::LogLevel::Info) ADD_FAILURE() << name << ": " << line.text;
    }
    return trap;
  }
  void PlayerTo(glm::vec3 at) {
    Player()->GetTransform().SetPosition(at);
    world.Step(3);
  }
  // Steps until the player is dead or `seconds` have passed.
  bool PlayerDiesWithin(double seconds) {
    // Stops at the frame of the death, so a caller learns of it at once and seconds is just the
    // upper limit.
    for (int frame = 0; frame < seconds * 60 && Player()->IsAlive(); ++frame) world.Step();
    return !Player()->IsAlive();
  }
};

TEST_F(TrapPrefabTest, ABombKillsThePlayerWhoLingers) {
  const engine::Ref<engine::SceneObject> bomb(Place("Bomb", {0, 0, 3.5f}));
  world.Step(30);
  EXPECT_TRUE(Player()->IsAlive()) << "out of its reach";
  PlayerTo({0, 0, 2});
  EXPECT_FALSE(PlayerDiesWithin(1.3)) << "the fuse burns first";
  // The player has by now survived 3 + 78 = 81 frames, or 1.35 s. These 30 more end at 1.85 s, so
  // the template's fuse must run out between the two.
  EXPECT_TRUE(PlayerDiesWithin(0.5));
  world.Step(2);
  EXPECT_FALSE(bomb);
}

TEST_F(TrapPrefabTest, AFallingPlatformDropsAwayAfterThePlayerStepsOnIt) {
  engine::SceneObject& platform = Place("FallingPlatform", {0, 0, 6});
  PlayerTo({0, 0.2f, 6});
  world.Step(40);
  EXPECT_FALSE(platform.GetComponentInChildren<FallingPlatformTrigger>()->IsFalling()) << "it warns first";
  // The player had 43 frames on the slab before this, about 0.72 s, and has 63 after it, or 1.05
  // s, so the template's fall must begin in between.
  world.Step(20);
  ASSERT_TRUE(platform.GetComponentInChildren<FallingPlatformTrigger>()->IsFalling());
  world.Step(30);
  EXPECT_LT(platform.GetTransform().Position().y, -0.5f);
}

TEST_F(TrapPrefabTest, ABoxingGlovePunchesOutThePlayerInFrontOfIt) {
  Place("BoxingGlove", {0, 0, 10});
  PlayerTo({0, 0, 12});
  ASSERT_TRUE(PlayerDiesWithin(3.0));
  EXPECT_EQ(PlayerHealth().KilledType(), CharacterKillType::Ragdoll);
}

TEST_F(TrapPrefabTest, APendulumCutsDownThePlayerBelowIt) {
  Place("Pendulum", {0, 4.6f, 20});
  PlayerTo({0, 0, 20});
  ASSERT_TRUE(PlayerDiesWithin(4.0));
  EXPECT_EQ(PlayerHealth().KilledType(), CharacterKillType::Ragdoll);
}

TEST_F(TrapPrefabTest, ACrateBreaksWhenTapped) {
  engine::SceneObject& eye = world.GetWorld().CreateObject("Eye");
  eye.AddComponent<engine::Camera>().SetMain(true);
  // Level with the crate placed at y = 0.5, so the centre of the window points straight at it.
  eye.GetTransform().SetPosition({0, 0.5f, 0});
  auto& crate = *Place("BreakableCrate", {0, 0.5f, 6}).GetComponent<BreakableObject>();
  const glm::vec2 centre = glm::vec2(engine::Input::kDefaultWindowSize) * 0.5f;
  world.GetInput().QueuePointer(engine::PointerPhase::Down, centre);
  world.GetInput().QueuePointer(engine::PointerPhase::Up, centre);
  world.Step();
  ASSERT_TRUE(crate.IsBroken());
  EXPECT_EQ(crate.Pieces().size(), 8u);
}

TEST_F(TrapPrefabTest, AScreenShattersAsThePlayerRunsThroughIt) {
  auto& screen = *Place("BreakableScreen", {0, 0, 6}).GetComponent<BreakableObject>();
  // The 3 frames run in here are all the screen gets, so it has to break on the player's arrival
  // and not after a delay.
  PlayerTo({0, 0, 6});
  ASSERT_TRUE(screen.IsBroken());
  EXPECT_EQ(screen.Pieces().size(), 16u);
}

}  // namespace
