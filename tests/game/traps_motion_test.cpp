// Boxing gloves and pendulums: their rhythm, and what their authored
// colliders do to a character in the way.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/scene/euler_angles.h"
#include "guns_fixture.h"
#include "world/traps/boxing_glove.h"
#include "world/traps/pendulum.h"

namespace {

using guns_fixture::Fill;

// The glove sets the Animator's Punch parameter on and off, the controller plays the clip while it
// is on, and the clip moves the Fist child, whose trigger does the harm. One test reads the
// parameter to time the rhythm, the other reads the player to see the hit.
class GloveTest : public guns_fixture::ArenaTest {
 protected:
  GloveTest() {
    // The punch drives the fist 1.5 m forward and holds it there.
    assets.AddAsset("Test/PunchOut", R"({"type": "AnimationClip", "fields": {"length": 0.1, "curves": [
        {"path": "Fist", "property": "localPosition.z", "curve": {"keys": [
          {"time": 0, "value": 0}, {"time": 0.1, "value": 1.5}]}}]}})");
    assets.AddAsset("Test/GloveController", R"({"type": "AnimatorController", "fields": {
        "parameters": [{"name": "Punch", "type": "Bool"}],
        "layers": [{"name": "Base", "defaultState": "Rest", "states": [
          {"name": "Rest", "loop": true, "transitions": [
            {"destination": "Punch", "duration": 0, "conditions": [{"mode": "If", "parameter": "Punch"}]}]},
          {"name": "Punch", "clip": {"asset": "Test/PunchOut"}, "loop": false, "transitions": [
            {"destination": "Rest", "duration": 0, "conditions": [{"mode": "IfNot", "parameter": "Punch"}]}]}]}]}})");
  }
  BoxingGlove& MakeGlove(glm::vec3 at) {
    // The curve in Test/PunchOut finds its target by the path Fist, so the child must keep that
    // name or the punch moves nothing.
    return *Make(R"({"name": "Glove", "components": [
        {"type": "Animator", "id": 1, "fields": {"_controller": {"asset": "Test/GloveController"}}},
        {"type": "BoxingGlove", "fields": {"_animator": {"ref": 1}, "_delayBetweenPunches": 1, "_punchDuration": 0.5}}],
      "children": [{"name": "Fist", "layer": 2, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.4, 0.4, 0.4]}},
        {"type": "DeathCollision"}]}]})",
                 at)
                .GetComponent<BoxingGlove>();
  }
};

TEST_F(GloveTest, ItRestsAndPunchesInTurnUntilTheLevelGoes) {
  BoxingGlove& glove = MakeGlove({5, 1, 10});
  auto* animator = glove.GetSceneObject().GetComponent<engine::Animator>();
  std::vector<std::pair<double, bool>> changes;
  bool last = false;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    world.Step();
    if (animator->GetBool("Punch") != last) {
      last = !last;
      changes.push_back({world.GetTime().TimeSinceStart(), last});
    }
  }
  // Rest 1 s, punch 0.5 s, rest 1 s, ...
  const std::vector<std::pair<double, bool>> expected = {{1.0, true}, {1.5, false}, {2.5, true}, {3.0, false}};
  // A fifth change is due at 4 s, the very end of the loop, and may or may not be caught, so more
  // than four are accepted.
  ASSERT_GE(changes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(changes[i].first, expected[i].first, 2.0 / 60.0) << i;
    EXPECT_EQ(changes[i].second, expected[i].second) << i;
  }

  level->OnLevelDisposed.Invoke();
  EXPECT_FALSE(glove.IsCycling());
  // The teardown may come during a rest or a punch, so the state found here is the one that must
  // last.
  const bool punching = glove.IsPunching();
  world.Step(180);
  EXPECT_EQ(glove.IsPunching(), punching) << "the rhythm has stopped";
}

TEST_F(GloveTest, ThePunchKnocksOutWhoeverStandsInItsReach) {
  MakeGlove({0, 1, 10});
  // At rest the fist's box ends at z = 10.2; punched out it spans 11.3 to 11.7. The first 50
  // frames end at 0.83 s, before the punch at 1 s, and 70 frames end at 1.17 s, after the fist's
  // 0.1 s of travel.
  Player()->GetTransform().SetPosition({0, 0, 11.3f});
  world.Step(50);
  EXPECT_TRUE(Player()->IsAlive()) << "out of reach while the glove rests";
  world.Step(20);
  ASSERT_FALSE(Player()->IsAlive());
  EXPECT_EQ(PlayerHealth().KilledType(), CharacterKillType::Ragdoll);
}

// The pendulum's z angle in -180..180 degrees.
float Swing(const engine::Transform& t) {
  float z = engine::QuatToEuler(t.Rotation()).z;
  // Turns 270 into -90, so the angle passes smoothly through 0 instead of jumping to 360.
  return z > 180.0f ? z - 360.0f : z;
}

class PendulumTest : public guns_fixture::ArenaTest {
 protected:
  Pendulum& MakePendulum(glm::vec3 at, float startDelay) {
    // The blade hangs 3.5 m below the pivot. From a pivot at y = 4 its 0.6 m box passes the bottom
    // between 0.2 and 0.8 m, low enough to meet a character on the ground.
    return *Make(Fill(R"({"name": "Pendulum", "components": [
        {"type": "Pendulum", "fields": {"_startDelay": %DELAY%}}],
      "children": [{"name": "Blade", "layer": 2, "transform": {"position": [0, -3.5, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [0.6, 0.6, 0.6]}},
        {"type": "DeathCollision"}]}]})",
                      {{"DELAY", std::to_string(startDelay)}}),
                 at)
                .GetComponent<Pendulum>();
  }
};

TEST_F(PendulumTest, ItSwingsNinetyDegreesEachWayWithAPeriodOfTwoPiOverItsSpeed) {
  Pendulum& pendulum = MakePendulum({0, 4, 30}, 0.5f);
  EXPECT_NEAR(world.GetTime().FixedDeltaTime(), 0.02f, 1e-6f);
  world.Step(25);
  EXPECT_NEAR(Swing(pendulum.GetTransform()), 0.0f, 1e-3f) << "still before the start delay";
  for (int frame = 0; frame < 60 * 3 && !pendulum.IsWorking(); ++frame) world.Step();
  ASSERT_TRUE(pendulum.IsWorking());
  EXPECT_NEAR(Swing(pendulum.GetTransform()), -90.0f, 0.2f) << "it first swings out to one extreme";

  float low = 0.0f;
  float high = 0.0f;
  std::vector<double> highs;  // times the swing turns back at the far side
  float before = Swing(pendulum.GetTransform());
  bool rising = true;
  for (int frame = 0; frame < 60 * 10; ++frame) {
    world.Step();
    const float now = Swing(pendulum.GetTransform());
    // A frame is 1/60 s and a physics step 0.02 s, so some frames leave the angle as it was.
    // Without this skip rising would turn false on such a frame, and a turn right after it would
    // be missed.
    if (now == before) continue;  // no physics step this frame
    low = std::min(low, now);
    high = std::max(high, now);
    if (rising && now < before) highs.push_back(world.GetTime().TimeSinceStart());
    rising = now > before;
    before = now;
  }
  EXPECT_NEAR(low, -90.0f, 1.0f);
  EXPECT_NEAR(high, 90.0f, 1.0f);
  ASSERT_GE(highs.size(), 2u);
  // The speed of 1.5 is not set in the JSON, so it is the component's own. The period is about
  // 4.19 s, which puts the highs near 2.1 and 6.3 s into the 10 s loop.
  EXPECT_NEAR(highs[1] - highs[0], 2.0 * M_PI / 1.5, 0.05);
}

TEST_F(PendulumTest, ItKeepsThePhysicsStepInRealTimeDuringSlowMotion) {
  MakePendulum({0, 4, 30}, 0.0f);
  world.Step(120);
  world.GetTime().SetTimeScale(0.5f);
  world.Step(10);
  // This is 0.02 s times the scale of 0.5. Game time runs at half speed, so a 0.01 s step still
  // takes 0.02 s of real time.
  EXPECT_NEAR(world.GetTime().FixedDeltaTime(), 0.01f, 1e-6f);
}

TEST_F(PendulumTest, ItsBladeKillsWhoeverItSweepsThrough) {
  MakePendulum({0, 4, 20}, 0.0f);
  world.Step(120);
  Player()->GetTransform().SetPosition({0, 0, 20});
  // These 3 s are longer than half a period, about 2.1 s, and the blade goes through the bottom,
  // where the player stands, once in each half period.
  world.Step(60 * 3);
  ASSERT_FALSE(Player()->IsAlive());
  EXPECT_EQ(PlayerHealth().KilledType(), CharacterKillType::Ragdoll);
}

}  // namespace
