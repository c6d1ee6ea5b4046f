/*
 * Drops bodies on a floor, casts rays and reads bounds to check how collider shapes behave: where
 * they rest, how they scale, what bad input falls back to and how soon a changed field takes
 * effect. The fixture tests build objects through the PhysicsTest helpers, step the world one
 * fixed step per frame and then read a position or a ray hit. Tables of cases call Fresh first,
 * because bodies from an earlier case would otherwise stand in the way of the next. The bounds
 * test at the end builds its own TestWorld and never steps it.
 */
#include <cmath>
#include <limits>
#include <random>

#include "physics_test_scene.h"

namespace {

using engine::SceneObject;

// RestingHeight is public because the case lambdas call it through a PhysicsShapesTest reference,
// which C++ does not allow for a protected member from within the derived test class.
class PhysicsShapesTest : public PhysicsTest {
 public:
  // Where a body with this collider comes to rest when dropped on the ground.
  template <class ColliderType>
  float RestingHeight(std::function<void(ColliderType&)> setup, int frames = 120) {
    SceneObject& o = Object("Dropped", {0, 2, 0});
    // With rotation frozen the body cannot tip over on landing, so its resting height depends only
    // on how far the shape reaches below the origin.
    o.AddComponent<engine::Rigidbody>().SetConstraints(engine::FreezeRotation);
    setup(o.AddComponent<ColliderType>());
    // The default 120 frames are two simulated seconds, since each frame makes one fixed step of
    // 1/60 s. The body must have settled by then, as the height is read right after.
    Step(frames);
    return o.GetTransform().Position().y;
  }
};

TEST_F(PhysicsShapesTest, EachShapeRestsOnItsLowestPoint) {
  struct Case {
    const char* name;
    // Takes the fixture as an argument so the table can hold plain lambdas. They take it as auto&,
    // which makes the type dependent, hence the word template before the call to RestingHeight.
    std::function<float(PhysicsShapesTest&)> drop;
    // Equals minus the local y of the shape's lowest point, as that point ends up on the floor at
    // y = 0.
    float height;  // of the object's origin at rest
  };
  const Case cases[] = {
      {"box", [](auto& t) { return t.template RestingHeight<engine::BoxCollider>([](auto& c) { c.SetSize({1, 0.4f, 1}); }); }, 0.2f},
      {"box off centre",
       [](auto& t) {
         // The size stays at its default of 1 per side: the centre lies 0.5 below the origin and
         // the half height adds 0.5, so the origin rests at 1.0.
         return t.template RestingHeight<engine::BoxCollider>([](auto& c) { c.SetCenter({0, -0.5f, 0}); });
       },
       1.0f},
      {"sphere", [](auto& t) { return t.template RestingHeight<engine::SphereCollider>([](auto& c) { c.SetRadius(0.3f); }); }, 0.3f},
      {"upright capsule",
       [](auto& t) {
         return t.template RestingHeight<engine::CapsuleCollider>([](auto& c) {
           c.SetRadius(0.25f);
           // The height counts the round caps: upright, the origin rests at 1.5 / 2 = 0.75 and not
           // at 0.75 plus the radius.
           c.SetHeight(1.5f);
         });
       },
       0.75f},
      {"lying capsule",
       [](auto& t) {
         return t.template RestingHeight<engine::CapsuleCollider>([](auto& c) {
           c.SetRadius(0.25f);
           c.SetHeight(1.5f);
           // Laid along z, only the radius holds the body up, so the height of 1.5 plays no part
           // and 0.25 is left.
           c.SetDirection(engine::CapsuleCollider::Axis::Z);
         });
       },
       0.25f},
      {"hull of a wedge",
       [](auto& t) {
         return t.template RestingHeight<engine::ConvexHullCollider>([](auto& c) {
           // The points span y = 1 to 2, all above the origin. The lowest is 1 above it, so the
           // origin itself comes to rest below the floor, at -1.
           c.SetPoints({{0, 1, 0}, {0, 1, 1}, {1, 1, 0}, {0, 2, 0}, {0, 2, 1}});
         });
       },
       -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsShapesTest* self = this;
    // Destroys the previous world with all its objects, so Ground has to come after it and no
    // object reference may be kept from one case to the next.
    Fresh();
    Ground();
    // Hulls carry a centimetre of margin.
    EXPECT_NEAR(c.drop(*self), c.height, 0.03f);
  }
}

TEST_F(PhysicsShapesTest, ScaleOfTheObjectScalesTheShape) {
  Ground();
  SceneObject& o = Object("Scaled", {0, 3, 0});
  // The default box of 1 per side becomes 2 per side, so half its height, 1.0, is the resting
  // height. Without the scale it would be 0.5.
  o.GetTransform().SetLocalScale({2, 2, 2});
  o.AddComponent<engine::Rigidbody>().SetConstraints(engine::FreezeRotation);
  o.AddComponent<engine::BoxCollider>();
  Step(120);
  EXPECT_NEAR(o.GetTransform().Position().y, 1.0f, 0.03f);
}

TEST_F(PhysicsShapesTest, MeshGroundHoldsBodies) {
  SceneObject& ground = Object("Terrain", {0, 0, 0});
  // Two triangles form a 20 by 20 square at y = 0. Their index order makes the right-hand normals
  // point up: for 0, 2, 1 the edges (20,0,20) and (20,0,0) give (0,400,0). There is no Rigidbody,
  // so the mesh stays put.
  ground.AddComponent<engine::MeshCollider>().SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}},
                                                      {0, 2, 1, 0, 3, 2});
  SceneObject& ball = Ball("Ball", {0, 2, 0});
  Step(120);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
  engine::RaycastHit hit;
  // At x = z = 3 the ray passes well clear of the ball, which has a radius of 0.5 and rests near x
  // = z = 0. It meets the mesh on the diagonal that both triangles share, so a gap along that edge
  // would show here.
  ASSERT_TRUE(Physics().RayCast({3, 5, 3}, {0, -1, 0}, &hit));
  EXPECT_EQ(hit.collider->Name(), "Terrain");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
}

TEST_F(PhysicsShapesTest, BadShapesLogOnceAndFallBack) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::function<void(SceneObject&)> add;
    // Counted over the object's creation and three steps, so 1 also means that the complaint is
    // not repeated each frame.
    int errors;
    int warnings;
    bool blocksRay;  // the fallback still takes part
  };
  const Case cases[] = {
      {"zero-size box", [](SceneObject& o) { o.AddComponent<engine::BoxCollider>().SetSize({1, 0, 1}); }, 1, 0, true},
      {"negative sphere", [](SceneObject& o) { o.AddComponent<engine::SphereCollider>().SetRadius(-1.0f); }, 1, 0, true},
      {"box size not a number", [&](SceneObject& o) { o.AddComponent<engine::BoxCollider>().SetSize({nan, 1, 1}); }, 1, 0, true},
      {"hull with too many points",
       [](SceneObject& o) {
         std::vector<glm::vec3> points;
         for (int i = 0; i < 40; ++i) {
           const float a = static_cast<float>(i) * 0.7f;
           // The points wind around the y axis at radius 1 with heights from -0.5 to 0.5; i = 7
           // gives 7 % 5 = 2 and so y = 0. A hull of them encloses the axis, which is where the
           // ray comes down.
           points.push_back({std::cos(a), static_cast<float>(i % 5) * 0.25f - 0.5f, std::sin(a)});
         }
         o.AddComponent<engine::ConvexHullCollider>().SetPoints(points);
       },
       0, 1, true},
      {"empty hull", [](SceneObject& o) { o.AddComponent<engine::ConvexHullCollider>(); }, 1, 0, false},
      {"mesh indices out of range",
       [](SceneObject& o) {
         // Index 7 is out of range for three vertices, but the first triangle is valid and must
         // still stop the ray. It spans x = -0.5 to 0.5 at z = 0, so the ray at the origin goes
         // through its inside.
         o.AddComponent<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7});
       },
       1, 0, true},
      {"mesh with no triangles", [](SceneObject& o) { o.AddComponent<engine::MeshCollider>().SetMesh({{0, 0, 0}}, {}); }, 1, 0, false},
      {"mesh under a dynamic body",
       [](SceneObject& o) {
         o.AddComponent<engine::Rigidbody>().SetUseGravity(false);
         // The same triangle as the valid one in the out-of-range case. There the ray hits it;
         // here the Rigidbody alone makes the difference, and the mesh takes no part.
         o.AddComponent<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 2});
       },
       1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    // Starts after Fresh so that messages from building the world are not counted, and before the
    // collider is added so that its first complaint is.
    testing_support::ScopedLogCapture log;
    SceneObject& o = World().GetWorld().CreateObject("Odd");
    c.add(o);
    Step(3);
    EXPECT_EQ(log.Errors(), c.errors);
    EXPECT_EQ(log.Warnings(), c.warnings);
    EXPECT_EQ(Physics().RayCast({0, 5, 0}, {0, -1, 0}), c.blocksRay);
  }
}

TEST_F(PhysicsShapesTest, ReducedHullKeepsTheBoundsAndOnlyInputPoints) {
  // The fixed seed gives the same clouds on each run with a given standard library, so a failing
  // case can be repeated.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  struct Case {
    const char* name;
    size_t count;
    size_t maxPoints;
    bool duplicates;
  };
  const Case cases[] = {
      {"small cloud unchanged", 20, 32, false},
      {"large cloud", 500, 32, false},
      {"all the same point", 100, 32, true},
      {"tiny limit", 100, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<glm::vec3> cloud;
    for (size_t i = 0; i < c.count; ++i) cloud.push_back(c.duplicates ? glm::vec3(1, 2, 3) : glm::vec3(unit(random), unit(random), unit(random)));
    const std::vector<glm::vec3> reduced = engine::ReduceHullPoints(cloud, c.maxPoints);
    ASSERT_LE(reduced.size(), c.maxPoints);
    // Vector equality also compares order, so a cloud within the limit has to come back untouched,
    // not merely with the same set of points.
    if (c.count <= c.maxPoints) {
      EXPECT_EQ(reduced, cloud);
    }
    if (c.duplicates) {
      // A hundred copies of one point count as a single point, even though the limit would leave
      // room for 32.
      EXPECT_EQ(reduced.size(), 1u);
    }
    // Kept points are picked from the input, never averaged or moved, which is also why the bounds
    // below can be compared exactly.
    for (const glm::vec3& p : reduced) EXPECT_NE(std::find(cloud.begin(), cloud.end(), p), cloud.end());
    // The lowest and highest point on each of three axes may be six different points, so a smaller
    // limit such as 4 cannot promise to keep the bounds.
    if (c.maxPoints >= 6) {
      glm::vec3 low = cloud[0], high = cloud[0], keptLow = reduced[0], keptHigh = reduced[0];
      for (const auto& p : cloud) low = glm::min(low, p), high = glm::max(high, p);
      for (const auto& p : reduced) keptLow = glm::min(keptLow, p), keptHigh = glm::max(keptHigh, p);
      EXPECT_EQ(keptLow, low);
      EXPECT_EQ(keptHigh, high);
    }
  }
}

TEST_F(PhysicsShapesTest, ChangingAFieldRebuildsTheShape) {
  SceneObject& wall = Box("Wall", {0, 0, 5});
  engine::RaycastHit hit;
  ASSERT_TRUE(Physics().RayCast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  // The near face moves to 5 - 3 / 2 = 3.5. No step runs between the change and the ray, so a
  // query must already see the new shape.
  wall.GetComponent<engine::BoxCollider>()->SetSize({1, 1, 3});
  ASSERT_TRUE(Physics().RayCast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
  // The near face is now at 5 + 1 - 1.5 = 4.5. A shape left over from the previous change would
  // still answer 3.5.
  wall.GetComponent<engine::BoxCollider>()->SetCenter({0, 0, 1});
  ASSERT_TRUE(Physics().RayCast({0, 0, 0}, {0, 0, 1}, &hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

}  // namespace

namespace {

TEST(PhysicsBounds, EachShapeReportsItsWorldBox) {
  testing_support::TestWorld world;
  engine::World& w = world.GetWorld();
  auto place = [&](const char* name, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) -> engine::SceneObject& {
    engine::SceneObject& o = w.CreateObject(name);
    // Position and scale are set before the caller adds a collider, and no step follows, so the
    // bounds must come from the transform as it stands.
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale(scale);
    return o;
  };
  auto& box = place("Box", {1, 2, 3}, {2, 1, 1}).AddComponent<engine::BoxCollider>();
  // Scaled by (2,1,1) the size is (2,2,3), so around (1,2,3) the box reaches from (0,1,1.5) to
  // (2,3,4.5).
  box.SetSize({1, 2, 3});
  auto& sphere = place("Sphere", {0, 0, 0}, {1, 3, 1}).AddComponent<engine::SphereCollider>();
  // A sphere cannot stretch, so the largest scale counts on each axis: 0.5 * 3 = 1.5.
  sphere.SetRadius(0.5f);
  auto& capsule = place("Capsule", {0, 5, 0}).AddComponent<engine::CapsuleCollider>();
  capsule.SetRadius(0.5f);
  capsule.SetHeight(3.0f);
  // Along x the full height counts, 3 / 2 = 1.5 each way; y and z get only the radius of 0.5.
  capsule.SetDirection(engine::CapsuleCollider::Axis::X);
  engine::SceneObject& turned = place("Turned", {0, 0, 10});
  turned.GetTransform().SetEulerAngles({0, 90, 0});
  auto& turnedBox = turned.AddComponent<engine::BoxCollider>();
  turnedBox.SetSize({4, 1, 2});
  // The quarter turn about y swaps the x and z extents and carries the centre offset from z to x.
  // The world centre is (1,0,10), with 2 along x and 4 along z, hence x from 0 to 2 and z from 8
  // to 12.
  turnedBox.SetCenter({0, 0, 1});

  struct Case {
    const char* name;
    engine::ColliderBounds bounds;
    glm::vec3 min, max;
  };
  const Case cases[] = {
      {"scaled box", box.Bounds(), {0, 1, 1.5f}, {2, 3, 4.5f}},
      {"sphere under uneven scale stays round at its largest axis", sphere.Bounds(), {-1.5f, -1.5f, -1.5f}, {1.5f, 1.5f, 1.5f}},
      {"capsule along x", capsule.Bounds(), {-1.5f, 4.5f, -0.5f}, {1.5f, 5.5f, 0.5f}},
      {"turned box with a centre offset", turnedBox.Bounds(), {0, -0.5f, 8}, {2, 0.5f, 12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(c.bounds.min[axis], c.min[axis], 1e-4f);
      EXPECT_NEAR(c.bounds.max[axis], c.max[axis], 1e-4f);
    }
  }
  EXPECT_TRUE(box.Bounds().Contains({1, 2, 3}));
  // The box ends at x = 2, so a point at x = 3 lies outside although its y and z are at the
  // centre.
  EXPECT_FALSE(box.Bounds().Contains({3, 2, 3}));
}

}  // namespace
