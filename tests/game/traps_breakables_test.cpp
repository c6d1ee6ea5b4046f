// Breakable objects: broken by a hard impact, by a collider entering a
// trigger breakable, or by a tap; then the fragments' clean-up timeline.
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "guns_fixture.h"
#include "world/breakables/breakable_object.h"

namespace {

using guns_fixture::Fill;

// A crate starts with an intact child named object and, once broken, has the pieces of Test/Broken
// in its place. The tests break it with a thrown ball, the player, a tap or a direct call to
// Break, then follow the pieces by counting frames of 1/60 s.
class BreakableTest : public guns_fixture::ArenaTest {
 protected:
  BreakableTest() {
    // The 0.4 m boxes have their centres 0.5 m apart, which leaves a 0.1 m gap, and gravity is
    // off. Neither overlap nor falling sets the pieces moving, so their speed comes from the
    // break.
    assets.AddTemplate("Test/Broken", R"({"name": "Broken", "children": [{"name": "fragments", "children": [
        {"name": "PieceA", "transform": {"position": [-0.25, 0, 0]}, "components": [
          {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false}},
          {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 0.4]}}]},
        {"name": "PieceB", "transform": {"position": [0.25, 0, 0]}, "components": [
          {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false}},
          {"type": "BoxCollider", "fields": {"size": [0.4, 0.4, 0.4]}}]}]}]})");
  }
  // A crate: its own collider (solid or a trigger), the intact model "object" unless told otherwise.
  BreakableObject& MakeCrate(glm::vec3 at, const std::string& fields, bool isTrigger = false, bool hasModel = true) {
    // The text in fields is pasted straight after the fragments entry, so it must be empty or
    // begin with a comma. Without the model the children array is empty.
    return *Make(Fill(R"({"name": "Crate", "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1], "isTrigger": %TRIGGER%}},
        {"type": "BreakableObject", "fields": {"fragments": {"template": "Test/Broken"}%FIELDS%}}],
      "children": [%MODEL%]})",
                      {{"TRIGGER", isTrigger ? "true" : "false"},
                       {"FIELDS", fields},
                       {"MODEL", hasModel ? R"({"name": "object"})" : ""}}),
                 at)
                .GetComponent<BreakableObject>();
  }
  // A ball thrown at `speed` from 2 m in front of `target`, towards it.
  void Throw(glm::vec3 target, float speed) {
    // Without gravity the ball flies straight and keeps its speed until it hits. It has 2 - 0.5 -
    // 0.1 = 1.4 m to go to the face of a 1 m crate, so even at 3 m/s it arrives after about 0.47
    // s, within the 60 frames the tests wait.
    engine::SceneObject& ball = Make(R"({"name": "Ball", "components": [
        {"type": "Rigidbody", "fields": {"mass": 1, "useGravity": false, "collisionDetection": 1}},
        {"type": "SphereCollider", "fields": {"radius": 0.1}}]})",
                                     target + glm::vec3(0, 0, -2));
    ball.GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, speed});
  }
  engine::FakeHaptics& Haptics() { return world.GetPlatform().haptics; }
};

TEST_F(BreakableTest, AnImpactBreaksItOnlyAboveItsDurability) {
  BreakableObject& soft = MakeCrate({10, 1, 10}, R"(, "durability": 5)");
  BreakableObject& hard = MakeCrate({20, 1, 10}, R"(, "durability": 5)");
  world.Step();
  Throw({10, 1, 10}, 12.0f);
  Throw({20, 1, 10}, 3.0f);
  world.Step(60);
  EXPECT_TRUE(soft.IsBroken());
  EXPECT_FALSE(hard.IsBroken());

  // Exactly the durability is not enough.
  BreakableObject& edge = MakeCrate({30, 1, 10}, R"(, "durability": 5)");
  world.Step();
  engine::SceneObject& other = world.GetWorld().CreateObject("Stone");
  engine::Collision collision;
  collision.collider = &other.AddComponent<engine::BoxCollider>();
  collision.relativeVelocity = {0, 0, 5};
  // Called directly so that the impact speed is exact, which a simulated throw would not ensure.
  // The comparison is strict: 5 against a durability of 5 leaves the crate whole, and 5.01 breaks
  // it.
  edge.OnCollisionEnter(collision);
  EXPECT_FALSE(edge.IsBroken());
  collision.relativeVelocity = {0, 0, 5.01f};
  edge.OnCollisionEnter(collision);
  EXPECT_TRUE(edge.IsBroken());
}

TEST_F(BreakableTest, IgnoredLayersBreakNothing) {
  BreakableObject& crate = MakeCrate({10, 1, 10}, R"(, "ignoredCollisionLayers": 1)");
  world.Step();
  Throw({10, 1, 10}, 12.0f);  // the ball is on the default layer, bit 0
  world.Step(60);
  EXPECT_FALSE(crate.IsBroken());
}

TEST_F(BreakableTest, ATriggerBreakableBreaksWhenACharacterWalksIn) {
  struct Case {
    const char* name;
    bool isTrigger;
    std::string fields;
    bool breaks;
  };
  const Case cases[] = {
      {"trigger crate", true, "", true},
      {"solid crate", false, "", false},
      {"trigger crate ignoring the player", true,
       R"(, "ignoredTriggerLayers": )" + std::to_string(1 << guns_fixture::kPlayerLayer), false},
  };
  float z = 10.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Raised before use, so the cases sit at z = 20, 30 and 40, and the crate left over from one
    // case is out of the way of the next.
    z += 10.0f;
    BreakableObject& crate = MakeCrate({0, 0.5f, z}, c.fields, c.isTrigger);
    world.Step(2);
    Player()->GetTransform().SetPosition({0, 0, z});
    world.Step(3);
    EXPECT_EQ(crate.IsBroken(), c.breaks);
  }
}

TEST_F(BreakableTest, ATapBreaksItWhenAllowed) {
  engine::SceneObject& eye = world.GetWorld().CreateObject("Eye");
  eye.AddComponent<engine::Camera>().SetMain(true);
  eye.GetTransform().SetPosition({0, 1, 0});
  const glm::vec2 centre = glm::vec2(engine::Input::kDefaultWindowSize) * 0.5f;
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "tap allowed" : "tap not allowed");
    BreakableObject& crate = MakeCrate({0, 1, 8}, allowed ? R"(, "mouseClickDestroy": true)" : "");
    world.Step(2);
    world.GetInput().QueuePointer(engine::PointerPhase::Down, centre);
    // Both halves of the tap are queued for the same frame. The eye and the crate share x = 0 and
    // y = 1, so the centre of the window points at the crate.
    world.GetInput().QueuePointer(engine::PointerPhase::Up, centre);
    world.Step();
    EXPECT_EQ(crate.IsBroken(), allowed);
    if (allowed) break;
    // The unbroken crate stands where the next one will be placed and could take its tap, so it is
    // removed and given a frame to go.
    engine::Destroy(crate.GetSceneObject());
    world.Step();
  }
}

TEST_F(BreakableTest, WithoutItsIntactModelItNeverBreaks) {
  BreakableObject& crate = MakeCrate({10, 1, 10}, "", false, false);
  crate.Break();
  EXPECT_FALSE(crate.IsBroken());
  EXPECT_TRUE(crate.Pieces().empty());
}

TEST_F(BreakableTest, ShardsScatterLoseTheirCollidersAndGoWithTheObject) {
  BreakableObject& crate = MakeCrate({10, 1, 10}, R"(, "explosiveForce": 300, "breakImpact": 2)");
  const engine::Ref<engine::SceneObject> crateRef(crate.GetSceneObject());
  world.Step();
  // Drops whatever was played earlier, so the list compared below holds just the pulses of this
  // break.
  Haptics().ClearPlayed();
  crate.Break();
  // A second call on a broken crate has to change nothing: there are still two pieces and a single
  // Heavy pulse.
  crate.Break();
  world.Step();
  ASSERT_TRUE(crate.IsBroken());
  EXPECT_EQ(crate.GetTransform().Find("object"), nullptr) << "the intact model is gone";
  EXPECT_EQ(crate.GetSceneObject().GetComponent<engine::Collider>(), nullptr);
  EXPECT_EQ(Haptics().Played(), std::vector<engine::HapticKind>{engine::HapticKind::Heavy}) << "once for one break";
  ASSERT_EQ(crate.Pieces().size(), 2u);
  world.Step(5);
  for (engine::SceneObject* piece : crate.Pieces()) {
    EXPECT_GT(glm::length(piece->GetComponent<engine::Rigidbody>()->Velocity()), 0.1f) << "each piece is flung";
    EXPECT_TRUE(piece->GetComponent<engine::Collider>()->Enabled());
  }
  // With the 6 frames already run this makes 66, or 1.1 s, and the 60 after it reach 2.1 s. The
  // crate and its pieces can be read in between, but after the removal crateRef alone is left to
  // test.
  world.Step(60);  // past 1 s
  ASSERT_TRUE(crateRef);
  for (engine::SceneObject* piece : crate.Pieces()) EXPECT_FALSE(piece->GetComponent<engine::Collider>()->Enabled());
  for (engine::SceneObject* piece : crate.Pieces()) EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->IsKinematic());
  world.Step(60);  // past 2 s
  EXPECT_FALSE(crateRef) << "removed with its pieces";
}

TEST_F(BreakableTest, KeptShardsFreezeWhereTheyLie) {
  // A wait of 0 turns its stage off instead of running it at once, so the object and the colliders
  // stay. The 1.5 s stage falls within the 120 frames, or 2 s, and makes the bodies kinematic.
  BreakableObject& crate = MakeCrate({10, 1, 10}, R"(, "waitForDestroy": 0, "waitForRemoveRigid": 1.5, "waitForRemoveCollider": 0)");
  const engine::Ref<engine::SceneObject> crateRef(crate.GetSceneObject());
  world.Step();
  crate.Break();
  world.Step(120);
  ASSERT_TRUE(crateRef) << "nothing is removed";
  ASSERT_EQ(crate.Pieces().size(), 2u);
  for (engine::SceneObject* piece : crate.Pieces()) {
    EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(piece->GetComponent<engine::Collider>()->Enabled()) << "colliders stay when told to";
  }
}

}  // namespace
