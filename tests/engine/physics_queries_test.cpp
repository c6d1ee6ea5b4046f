/*
 * Checks ray casts, overlap queries and the table of layers that may collide. Most query tests
 * never call Step, so a query has to see colliders that were just added, moved or switched off.
 * Results are turned into names by NamesOf, which keeps the order for rays and sorts for overlaps.
 * The layer tests do step, because what the table allows shows up in resting bodies and trigger
 * events.
 */
#include <cmath>
#include <limits>

#include "physics_test_scene.h"

namespace {

using engine::SceneObject;
using Names = std::vector<std::string>;

// These are layer indices, not masks; Layers::Bit turns one into the mask a query takes.
constexpr int kEnemyLayer = 8;
constexpr int kPropLayer = 9;

// Keeps the order of the hits, because nearest first is part of what the ray tests check.
Names NamesOf(const std::vector<engine::RaycastHit>& hits) {
  Names names;
  for (const auto& hit : hits) names.push_back(hit.collider->Name());
  return names;
}

// Sorts the names so that the tests do not depend on the order an overlap reports. Expected lists
// must therefore be alphabetical.
Names NamesOf(std::vector<engine::Collider*> colliders) {
  Names names;
  for (engine::Collider* c : colliders) names.push_back(c->Name());
  std::sort(names.begin(), names.end());
  return names;
}

class PhysicsQueriesTest : public PhysicsTest {
 protected:
  // Along +Z from the origin: a trigger at 2, a wall at 5 (Default) and an enemy at 10.
  void BuildLane() {
    // Each box is 1 m deep, so along the ray the zone covers 1.5 to 2.5, the wall 4.5 to 5.5 and
    // the enemy 9.5 to 10.5. The distances in the tables below depend on these faces.
    Trigger("Zone", {0, 0, 2}, {1, 1, 1});
    Box("Wall", {0, 0, 5});
    Box("Enemy", {0, 0, 10}).SetLayer(kEnemyLayer);
  }
};

TEST_F(PhysicsQueriesTest, RayCastsByDistanceMaskAndTriggers) {
  BuildLane();
  struct Case {
    const char* name;
    float maxDistance;
    engine::LayerMask mask;
    engine::QueryTriggers triggers;
    Names all;  // nearest first; the first one is the RayCast answer
  };
  // A length of 4 passes through the zone but stops before the wall's face at 4.5, and 4.6 just
  // reaches it.
  const Case cases[] = {
      {"everything", engine::kUnlimitedDistance, engine::kAllLayers, engine::QueryTriggers::Collide, {"Zone", "Wall", "Enemy"}},
      {"triggers ignored", engine::kUnlimitedDistance, engine::kAllLayers, engine::QueryTriggers::Ignore, {"Wall", "Enemy"}},
      {"enemy layer only", engine::kUnlimitedDistance, engine::Layers::Bit(kEnemyLayer), engine::QueryTriggers::Collide, {"Enemy"}},
      {"short ray", 4.0f, engine::kAllLayers, engine::QueryTriggers::Collide, {"Zone"}},
      {"short ray, no triggers", 4.0f, engine::kAllLayers, engine::QueryTriggers::Ignore, {}},
      {"ends just past the wall face", 4.6f, engine::kAllLayers, engine::QueryTriggers::Ignore, {"Wall"}},
      {"empty mask", engine::kUnlimitedDistance, 0, engine::QueryTriggers::Collide, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesOf(Physics().RayCastAll({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers)), c.all);
    engine::RaycastHit hit;
    const bool found = Physics().RayCast({0, 0, 0}, {0, 0, 1}, &hit, c.maxDistance, c.mask, c.triggers);
    // Ends the test on a mismatch, so that front is not called on an empty list below.
    ASSERT_EQ(found, !c.all.empty());
    if (found) {
      EXPECT_EQ(hit.collider->Name(), c.all.front());
    }
  }
}

TEST_F(PhysicsQueriesTest, RayHitReportsPointNormalAndDistance) {
  Box("Wall", {0, 0, 5});
  engine::RaycastHit hit;
  // Not normalised on purpose: the length of the direction must not matter.
  ASSERT_TRUE(Physics().RayCast({0, 0.2f, 0}, {0, 0, 3}, &hit));
  // The distance is in world units: 5 less half the box. Counted in lengths of the direction it
  // would be 1.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.2f, 1e-3f);
  // The normal points back towards where the ray came from.
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, RayNamesTheChildColliderOfACompoundItHits) {
  SceneObject& body = Object("Body", {0, 0, 5});
  body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
  Object("Left", {-2, 0, 5}, &body.GetTransform()).AddComponent<engine::BoxCollider>();
  Object("Right", {2, 0, 5}, &body.GetTransform()).AddComponent<engine::BoxCollider>();
  engine::RaycastHit hit;
  // The body has no collider of its own, so the ray must name the child it hit and reach the body
  // through AttachedRigidbody.
  ASSERT_TRUE(Physics().RayCast({2, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.collider->Name(), "Right");
  EXPECT_EQ(hit.collider->AttachedRigidbody(), body.GetComponent<engine::Rigidbody>());
  ASSERT_TRUE(Physics().RayCast({-2, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_EQ(hit.collider->Name(), "Left");
}

TEST_F(PhysicsQueriesTest, RaySeesObjectsMovedThisFrame) {
  SceneObject& wall = Box("Wall", {0, 0, 5});
  // The step puts the wall into the physics world at 5. It is then moved without another step, so
  // an answer of 4.5 instead of 7.5 would mean a stale position.
  Step();
  wall.GetTransform().SetPosition({0, 0, 8});
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics().RayCast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  wall.GetComponent<engine::Collider>()->SetEnabled(false);
  EXPECT_FALSE(Physics().RayCast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(PhysicsQueriesTest, OverlapsBySphereAndBox) {
  BuildLane();
  struct Case {
    const char* name;
    std::function<std::vector<engine::Collider*>(engine::PhysicsWorld&)> query;
    Names found;
  };
  // The box argument is half the size: 5 along z around 6 covers 1 to 11 and reaches all three
  // objects. Turned by 90 degrees about y it covers only 5.8 to 6.2, in the gap between wall and
  // enemy. The sphere at 4 with radius 3 covers 1 to 7 and stops short of the enemy.
  const Case cases[] = {
      {"sphere on the wall", [](auto& p) { return p.OverlapSphere({0, 0, 5}, 1.0f); }, {"Wall"}},
      {"sphere between", [](auto& p) { return p.OverlapSphere({0, 0, 7.5f}, 1.0f); }, {}},
      {"big sphere", [](auto& p) { return p.OverlapSphere({0, 0, 4}, 3.0f); }, {"Wall", "Zone"}},
      {"big sphere, no triggers",
       [](auto& p) { return p.OverlapSphere({0, 0, 4}, 3.0f, engine::kAllLayers, engine::QueryTriggers::Ignore); },
       {"Wall"}},
      {"long box", [](auto& p) { return p.OverlapBox({0, 0, 6}, {0.2f, 0.2f, 5}); }, {"Enemy", "Wall", "Zone"}},
      {"long box, enemy layer",
       [](auto& p) { return p.OverlapBox({0, 0, 6}, {0.2f, 0.2f, 5}, glm::quat(1, 0, 0, 0), engine::Layers::Bit(kEnemyLayer)); },
       {"Enemy"}},
      {"long box turned across the lane",
       [](auto& p) { return p.OverlapBox({0, 0, 6}, {0.2f, 0.2f, 5}, glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NamesOf(c.query(Physics())), c.found);
  }
}

TEST_F(PhysicsQueriesTest, BadQueriesLogAndFindNothing) {
  Box("Wall", {0, 0, 5});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<bool(engine::PhysicsWorld&)> query;  // true when something was found
  };
  // The sphere and box are centred on the wall, so they have something to find if the bad size
  // were accepted in some form.
  const Case cases[] = {
      {"zero direction", [](auto& p) { return p.RayCast({0, 0, 0}, {0, 0, 0}); }},
      {"origin not a number", [&](auto& p) { return p.RayCast({nan, 0, 0}, {0, 0, 1}); }},
      {"all hits, direction not a number", [&](auto& p) { return !p.RayCastAll({0, 0, 0}, {0, nan, 1}).empty(); }},
      {"negative radius", [](auto& p) { return !p.OverlapSphere({0, 0, 5}, -1.0f).empty(); }},
      {"box size not a number", [&](auto& p) { return !p.OverlapBox({0, 0, 5}, {nan, 1, 1}).empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture log;
    EXPECT_FALSE(c.query(Physics()));
    EXPECT_EQ(log.Errors(), 1);
  }
}

TEST_F(PhysicsQueriesTest, LayerMatrixDecidesWhatCollides) {
  struct Case {
    const char* name;
    int ballLayer;
    int groundLayer;
    bool collide;  // set for the pair before the ball drops
    bool rests;    // the ball ends on the ground rather than below it
  };
  const Case cases[] = {
      {"default layers", 0, 0, true, true},
      {"named layers colliding", kEnemyLayer, kPropLayer, true, true},
      {"pair switched off", kEnemyLayer, kPropLayer, false, false},
      {"same layer switched off", kEnemyLayer, kEnemyLayer, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    auto& physics = Physics();
    physics.SetLayersCollide(c.ballLayer, c.groundLayer, c.collide);
    // The pair is set as ball and ground and read as ground and ball, so a table filled on one
    // side only would fail.
    EXPECT_EQ(physics.LayersCollide(c.groundLayer, c.ballLayer), c.collide) << "symmetric";
    EXPECT_EQ((physics.CollisionMask(c.ballLayer) & engine::Layers::Bit(c.groundLayer)) != 0, c.collide);

    SceneObject& ground = World().GetWorld().CreateObject("Ground");
    ground.SetLayer(c.groundLayer);
    // The ground is 1 m thick, so this puts its top at 0 and a resting ball's centre at 0.5.
    ground.GetTransform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({10, 1, 10});
    SceneObject& ball = World().GetWorld().CreateObject("Ball");
    ball.SetLayer(c.ballLayer);
    ball.GetTransform().SetPosition({0, 1, 0});
    ball.AddComponent<engine::Rigidbody>();
    ball.AddComponent<engine::SphereCollider>();
    // One second of free fall is nearly 5 m, so a ball that passes through ends near y = -4, far
    // from the 0.4 that divides the two outcomes.
    Step(60);
    EXPECT_EQ(ball.GetTransform().Position().y > 0.4f, c.rests) << ball.GetTransform().Position().y;
  }
}

TEST_F(PhysicsQueriesTest, LayerChangesApplyToObjectsAlreadyInTheWorld) {
  SceneObject& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  zone.SetLayer(kPropLayer);
  auto& zoneLog = zone.AddComponent<ContactRecorder>();
  SceneObject& mover = Mover("Mover", {0, 0, 0});
  Step();
  ASSERT_EQ(zoneLog.Take(), Names{"trigger+ Mover"});

  Physics().SetLayersCollide(kEnemyLayer, kPropLayer, false);
  // Nothing moves in this test: the exit comes from the layer change alone, and the later enter
  // from the table alone.
  mover.SetLayer(kEnemyLayer);
  Step();
  EXPECT_EQ(zoneLog.Take(), Names{"trigger- Mover"});
  Physics().SetLayersCollide(kEnemyLayer, kPropLayer, true);
  Step();
  EXPECT_EQ(zoneLog.Take(), Names{"trigger+ Mover"});
}

TEST_F(PhysicsQueriesTest, LayerIndexOutsideTheTableIsRejected) {
  testing_support::ScopedLogCapture log;
  // 32 is one past the last layer, 31, and -1 is below the first. Each bad call must log one
  // error, whichever argument is wrong.
  Physics().SetLayersCollide(0, 32, false);
  Physics().SetLayersCollide(-1, 0, false);
  EXPECT_EQ(log.Errors(), 2);
  // A rejected call must leave the valid layer of the pair as it was, colliding with everything.
  EXPECT_EQ(Physics().CollisionMask(0), engine::kAllLayers);
  // Asking about a layer outside the table gives an empty mask, which matches nothing.
  EXPECT_EQ(Physics().CollisionMask(40), 0u);
}

}  // namespace
