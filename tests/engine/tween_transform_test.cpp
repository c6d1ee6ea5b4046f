/*
 * Checks tweens that drive a Transform, and the PointPath geometry that turns progress into a
 * position. The transform tests start a tween, step the world to a point where the pose can be
 * worked out by hand, compare, then step just past the end and compare again. Linear easing is set
 * wherever a halfway pose is checked, because the default ease would shift it. The PointPath tests
 * need no world and call At() and Length() directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "support/log_capture.h"
#include "tween_expect.h"

namespace {

using engine::Ease;
using engine::MoveSpace;
using engine::PathShape;
using engine::PointPath;
using engine::TweenHandle;
using tween_test::ExpectNear;

// Supplies a world whose first, delta-less frame has been stepped, so a count of 60 frames means
// one second.
class TweenTransforms : public tween_test::TweenTest {};

TEST_F(TweenTransforms, MoveReachesAWorldOrLocalPoint) {
  struct Case {
    const char* name;
    MoveSpace space;
    glm::vec3 expectedWorld;
  };
  const Case cases[] = {
      {"world", MoveSpace::World, glm::vec3(4, 0, 0)},
      {"local", MoveSpace::Local, glm::vec3(14, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject& parent = engine::CreateSceneObject("Parent");
    parent.GetTransform().SetPosition(glm::vec3(10, 0, 0));
    engine::Transform& child = engine::CreateSceneObject("Child", &parent.GetTransform()).GetTransform();
    // Read before the tween moves the child, since the halfway check needs the old position: (10 +
    // 4) / 2 = 7 for the world row and (10 + 14) / 2 = 12 for the local one.
    const glm::vec3 startWorld = child.Position();
    engine::TweenMove(child, glm::vec3(4, 0, 0), 1.0f, c.space).SetEase(Ease::Linear);
    world.Step(30);
    ExpectNear(child.Position(), (startWorld + c.expectedWorld) * 0.5f);
    world.Step(31);
    ExpectNear(child.Position(), c.expectedWorld);
  }
}

TEST_F(TweenTransforms, AxesMoveSideBySideEachWithItsOwnEase) {
  engine::Transform& t = engine::CreateSceneObject("Jumper").GetTransform();
  t.SetPosition(glm::vec3(0, 0, 7));
  engine::TweenMoveX(t, 10.0f, 1.0f).SetEase(Ease::Linear);
  engine::TweenMoveY(t, 4.0f, 1.0f).SetEase(Ease::InQuad);
  world.Step(30);
  // Halfway, x is 5 by the linear ease and y is 4 * 0.5² = 1. Each tween must write back just its
  // own axis: z keeps its 7, and neither tween undoes the other.
  ExpectNear(t.Position(), glm::vec3(5, 1, 7));
  world.Step(31);
  ExpectNear(t.Position(), glm::vec3(10, 4, 7));
}

TEST_F(TweenTransforms, PathRunsFromWhereTheObjectStandsAtAnEvenSpeed) {
  engine::Transform& t = engine::CreateSceneObject("Runner").GetTransform();
  // The object's own position is the path's implied first point, which gives two legs of 10 units.
  // Over 2 s that is 10 units a second: 5 units after 30 frames and 15 after 90, halfway up the
  // second leg.
  engine::TweenPath(t, {glm::vec3(10, 0, 0), glm::vec3(10, 10, 0)}, 2.0f).SetEase(Ease::Linear);
  world.Step(30);
  ExpectNear(t.Position(), glm::vec3(5, 0, 0));
  world.Step(60);
  ExpectNear(t.Position(), glm::vec3(10, 5, 0));
  world.Step(31);
  ExpectNear(t.Position(), glm::vec3(10, 10, 0));
}

TEST_F(TweenTransforms, CurvedPathInLocalSpaceEndsOnItsLastPoint) {
  engine::SceneObject& parent = engine::CreateSceneObject("Parent");
  parent.GetTransform().SetPosition(glm::vec3(0, 100, 0));
  engine::Transform& t = engine::CreateSceneObject("Flyer", &parent.GetTransform()).GetTransform();
  // The default ease is fine here, as just the end pose is compared. The points are local, so the
  // parent's height of 100 shows up in the world position alone.
  engine::TweenPath(t, {glm::vec3(1, 1, 0), glm::vec3(2, 0, 0)}, 1.0f, PathShape::CatmullRom, MoveSpace::Local);
  world.Step(61);
  ExpectNear(t.LocalPosition(), glm::vec3(2, 0, 0));
  ExpectNear(t.Position(), glm::vec3(2, 100, 0));
}

TEST_F(TweenTransforms, EmptyPathIsLoggedAndTheObjectStays) {
  testing_support::ScopedLogCapture log;
  engine::Transform& t = engine::CreateSceneObject("Runner").GetTransform();
  t.SetPosition(glm::vec3(1, 2, 3));
  bool done = false;
  // An empty path still makes a tween that lasts its 0.5 s and completes, so code waiting on
  // OnComplete is not left hanging.
  engine::TweenPath(t, {}, 0.5f).OnComplete([&] { done = true; });
  world.Step(31);
  EXPECT_TRUE(done);
  ExpectNear(t.Position(), glm::vec3(1, 2, 3));
  EXPECT_EQ(log.Errors(), 1);
  // The message has to carry the object's name so that the faulty call can be traced.
  EXPECT_TRUE(log.Contains("Runner"));
}

TEST_F(TweenTransforms, ScaleAndLocalZRotation) {
  engine::Transform& t = engine::CreateSceneObject("Card").GetTransform();
  t.SetLocalEulerAngles(glm::vec3(30, 0, 0));
  engine::TweenScale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
  // A full turn: through the numbers, not the shortest way (which would not move at all).
  engine::TweenLocalRotationZ(t, 360.0f, 1.0f).SetEase(Ease::Linear);
  world.Step(30);
  ExpectNear(t.LocalScale(), glm::vec3(2.0f));
  // A second object set from Euler angles supplies the expected rotation, so the test does not
  // repeat the engine's angle order. Halfway through the turn z is 180, while the x tilt of 30
  // must survive.
  engine::Transform& expected = engine::CreateSceneObject("Expected").GetTransform();
  expected.SetLocalEulerAngles(glm::vec3(30, 0, 180));
  ExpectNear(t.LocalRotation(), expected.LocalRotation());
  world.Step(31);
  ExpectNear(t.LocalScale(), glm::vec3(3.0f));
  // 360 degrees about z is the same rotation as 0, and ExpectNear ignores the quaternion's sign.
  expected.SetLocalEulerAngles(glm::vec3(30, 0, 0));
  ExpectNear(t.LocalRotation(), expected.LocalRotation());
}

TEST_F(TweenTransforms, DestroyedObjectStopsItsTransformTween) {
  engine::SceneObject& object = engine::CreateSceneObject("Doomed");
  int completions = 0;
  TweenHandle h = engine::TweenMove(object.GetTransform(), glm::vec3(5, 0, 0), 1.0f).OnComplete([&] {
    ++completions;
  });
  world.Step(10);
  engine::Destroy(object);
  // Together with the 10 frames before, this passes the 1 s duration, so a surviving tween would
  // have completed.
  world.Step(60);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(completions, 0);
}

TEST(TweenPointPath, LinearWalksByDistance) {
  const PointPath path({glm::vec3(0), glm::vec3(3, 0, 0), glm::vec3(3, 1, 0)}, PathShape::Linear);
  EXPECT_FLOAT_EQ(path.Length(), 4.0f);
  struct Case {
    float progress;
    glm::vec3 point;
  };
  // The legs are 3 and 1 long, so progress is a share of 4 units, not of the point count: 0.5 is 2
  // units along, 0.75 is the corner, and 0.875 is 3.5 units, half of the second leg. Values
  // outside 0..1 clamp to the ends.
  const Case cases[] = {
      {0.0f, glm::vec3(0)}, {0.5f, glm::vec3(2, 0, 0)}, {0.75f, glm::vec3(3, 0, 0)},
      {0.875f, glm::vec3(3, 0.5f, 0)}, {1.0f, glm::vec3(3, 1, 0)},
      {-1.0f, glm::vec3(0)}, {2.0f, glm::vec3(3, 1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    ExpectNear(path.At(c.progress), c.point);
  }
}

TEST(TweenPointPath, CatmullRomPassesThroughItsPointsAndBends) {
  // Symmetric, so the middle point is half way along.
  const PointPath curved({glm::vec3(0), glm::vec3(1, 1, 0), glm::vec3(2, 0, 0)}, PathShape::CatmullRom);
  const PointPath straight({glm::vec3(0), glm::vec3(1, 1, 0), glm::vec3(2, 0, 0)}, PathShape::Linear);
  ExpectNear(curved.At(0.0f), glm::vec3(0));
  ExpectNear(curved.At(0.5f), glm::vec3(1, 1, 0));
  ExpectNear(curved.At(1.0f), glm::vec3(2, 0, 0));
  EXPECT_GT(curved.Length(), straight.Length());
  // Rounding the corner lifts the quarter point above the straight segment.
  EXPECT_GT(curved.At(0.25f).y, straight.At(0.25f).y);
}

TEST(TweenPointPath, DegeneratePathsStayPut) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> points;
    glm::vec3 expected;
  };
  // These paths have a total length of zero, so At() cannot find its place by dividing by the
  // length. It returns the single point, or the origin when there is none.
  const Case cases[] = {
      {"no points", {}, glm::vec3(0)},
      {"one point", {glm::vec3(1, 2, 3)}, glm::vec3(1, 2, 3)},
      {"repeated point", {glm::vec3(1, 2, 3), glm::vec3(1, 2, 3)}, glm::vec3(1, 2, 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (PathShape shape : {PathShape::Linear, PathShape::CatmullRom}) {
      const PointPath path(c.points, shape);
      ExpectNear(path.At(0.5f), c.expected);
    }
  }
  // A repeated point in the middle has no length to divide by.
  const std::vector<glm::vec3> stutter = {glm::vec3(0), glm::vec3(0), glm::vec3(2, 0, 0)};
  // The first segment is empty and the second is 2 long, so half of the length is x = 1.
  ExpectNear(PointPath(stutter, PathShape::Linear).At(0.5f), glm::vec3(1, 0, 0));
  // The exact x depends on how the curve bends, so the checks ask for a finite value strictly
  // between the end points.
  const glm::vec3 curved = PointPath(stutter, PathShape::CatmullRom).At(0.5f);
  EXPECT_TRUE(engine::IsFiniteValue(curved));
  EXPECT_GT(curved.x, 0.0f);
  EXPECT_LT(curved.x, 2.0f);
}

}  // namespace
