/*
 * Checks the scene transform: world and local poses under various parents, reparenting, axes,
 * LookAt, Euler angles and refusal of cycles. The fixture creates objects in a test world and sets
 * their local pose; tests then change the pose through one space and read it through the other.
 * Rotations are compared as quaternions or as angles modulo a full turn, because one orientation
 * can be written in several ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/scene/scene.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Leaves room for float rounding through a chain of rotations and scales.
constexpr float kEps = 1e-4f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// q and -q are the same rotation.
void ExpectSameRotation(glm::quat a, glm::quat b) { EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f); }

// The shortest way between two angles in degrees, from 0 to 180. For 359.99 and 0.01 the plain
// difference is 359.98, and the other way round gives 0.02. Whole turns are removed first, so 370
// and 10 count as equal.
float AngleDelta(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

struct Pose {
  const char* name;
  glm::vec3 position;
  glm::vec3 euler;  // degrees
  float scale;      // uniform, so world poses stay exact
};

// From no transform at all to rotation on three axes combined with scale, so a step left out or
// applied in the wrong order shows under at least one parent.
const Pose kParents[] = {
    {"identity", {0, 0, 0}, {0, 0, 0}, 1.0f},
    {"moved", {3, -2, 5}, {0, 0, 0}, 1.0f},
    {"turned", {0, 0, 0}, {0, 90, 0}, 1.0f},
    {"tilted and scaled", {1, 2, 3}, {30, -45, 10}, 2.0f},
    {"shrunk upside down", {-4, 0, 1}, {180, 0, 0}, 0.5f},
};

class TransformTest : public ::testing::Test {
 protected:
  // The pose is applied as local values, so with a parent it is relative to that parent; without
  // one it is also the world pose.
  engine::Transform& Make(const char* name, const Pose& pose, engine::Transform* parent = nullptr) {
    engine::Transform& t = world.GetWorld().CreateObject(name, parent).GetTransform();
    t.SetLocalPosition(pose.position);
    t.SetLocalEulerAngles(pose.euler);
    t.SetLocalScale(glm::vec3(pose.scale));
    return t;
  }
  testing_support::TestWorld world;
};

TEST_F(TransformTest, WorldAndLocalRoundTripUnderAnyParent) {
  for (const Pose& p : kParents) {
    SCOPED_TRACE(p.name);
    engine::Transform& parent = Make("Parent", p);
    engine::Transform& child = Make("Child", {"", {0, 0, 0}, {0, 0, 0}, 1.0f}, &parent);

    // World setters must undo the parent's pose to find the local values. Under the parent at (3,
    // -2, 5) without turn or scale, the local position becomes (4, 10, -14).
    child.SetPosition({7, 8, -9});
    ExpectNear(child.Position(), {7, 8, -9});
    const glm::quat turn = glm::angleAxis(glm::radians(33.0f), glm::normalize(glm::vec3(1, 2, 3)));
    child.SetRotation(turn);
    ExpectSameRotation(child.Rotation(), turn);
    // The child's own scale is 1, so its world scale is the parent's alone.
    ExpectNear(child.LossyScale(), glm::vec3(p.scale));

    const glm::vec3 local{0.5f, -1.5f, 2.0f};
    ExpectNear(child.InverseTransformPoint(child.TransformPoint(local)), local);
    // Ties the two spaces together: the local position taken through the parent must land on the
    // world position, which a matching pair of wrong conversions in the child would not manage.
    ExpectNear(parent.TransformPoint(child.LocalPosition()), child.Position());
    ExpectNear(child.InverseTransformDirection(child.TransformDirection({0, 0, 1})), {0, 0, 1});
    world.GetWorld().Destroy(parent.GetSceneObject());
    // Carries out the pending destruction before the next pass creates objects with the same
    // names. The references above must not be used after this.
    world.GetWorld().FlushDestroyed();
  }
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessToldNot) {
  for (const Pose& p : kParents) {
    SCOPED_TRACE(p.name);
    engine::Transform& parent = Make("Parent", p);
    // Starts without a parent, so the pose given here is its world pose, the one to be preserved.
    engine::Transform& object = Make("Object", {"", {1, 2, 3}, {10, 20, 30}, 1.5f});
    const glm::vec3 position = object.Position();
    const glm::quat rotation = object.Rotation();

    object.SetParent(&parent);
    EXPECT_EQ(object.Parent(), &parent);
    ExpectNear(object.Position(), position);
    ExpectSameRotation(object.Rotation(), rotation);
    // Under the parent of scale 2 the local scale has to become 0.75 for the world scale to stay
    // 1.5.
    ExpectNear(object.LossyScale(), glm::vec3(1.5f));

    object.SetParent(nullptr);
    // With no parent, local and world are the same again, so the trip through the parent must have
    // returned the original numbers.
    ExpectNear(object.LocalPosition(), position);
    ExpectNear(object.LocalScale(), glm::vec3(1.5f));

    // Without keeping the pose the local values carry over as they are.
    object.SetParent(&parent, false);
    ExpectNear(object.LocalPosition(), position);
    // The unchanged local position now counts from the parent, so the object moves in the world
    // unless the parent is the identity.
    ExpectNear(object.Position(), parent.TransformPoint(position));
    world.GetWorld().Destroy(parent.GetSceneObject());
    world.GetWorld().FlushDestroyed();
  }
}

TEST_F(TransformTest, AxesFollowTheRotation) {
  struct Case {
    const char* name;
    glm::vec3 euler;
    glm::vec3 forward, right, up;
  };
  // Fixes the conventions: +Z is forward, +X right and +Y up. A yaw of +90 turns forward to +X, a
  // pitch of +90 points it straight down, and a roll of +90 lifts the right axis to +Y.
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"yaw right", {0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {"pitch down", {90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {"roll left", {0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
  };
  engine::Transform& t = Make("Object", {"", {0, 0, 0}, {0, 0, 0}, 1.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets an absolute rotation, so the cases do not build on one another.
    t.SetEulerAngles(c.euler);
    ExpectNear(t.Forward(), c.forward);
    ExpectNear(t.Right(), c.right);
    ExpectNear(t.Up(), c.up);
  }
}

TEST_F(TransformTest, LookAtPointsForwardAndKeepsUpRight) {
  struct Case {
    const char* name;
    glm::vec3 target;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 10}}, {"behind", {0, 0, -10}}, {"left and up", {-3, 4, 1}},
      {"straight up", {0, 10, 0}}, {"straight down", {0, -10, 0}},
  };
  // The parent is moved, turned and scaled, so a LookAt that wrote a world rotation into the local
  // one would miss its targets.
  engine::Transform& parent = Make("Parent", {"", {1, 1, 1}, {0, 45, 20}, 2.0f});
  engine::Transform& t = Make("Eye", {"", {0, 0, 0}, {0, 0, 0}, 1.0f}, &parent);
  // World origin, so the direction to a target is simply the normalized target.
  t.SetPosition({0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.LookAt(c.target);
    ExpectNear(t.Forward(), glm::normalize(c.target));
    EXPECT_NEAR(glm::dot(t.Right(), t.Forward()), 0.0f, kEps);
    // A level right axis means no roll. Straight up and straight down are the hard cases: forward
    // is then parallel to world up, so their cross product vanishes and gives no right axis.
    EXPECT_NEAR(t.Right().y, 0.0f, kEps) << "no roll";
    // Up may be level, as when looking straight up or down, but must not point below the horizon.
    EXPECT_GE(t.Up().y, -kEps);
  }
  const glm::quat before = t.Rotation();
  t.LookAt(t.Position());  // no direction: stays as it was
  ExpectSameRotation(t.Rotation(), before);
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
  struct Case {
    const char* name;
    glm::vec3 in;
    glm::vec3 out;   // as read back, in [0, 360)
    bool gimbal;     // only the rotation is the same; roll folds into yaw
  };
  // Angles come back wrapped into one turn: -30 reads as 330 and 725 as 5. At exactly 90 or -90
  // degrees of pitch, yaw and roll turn about the same line and only their combination survives:
  // looking down 30 and 20 read as yaw 30 - 20 = 10, looking up as 30 + 20 = 50. The rows half a
  // degree or less from the poles must still keep all three angles apart.
  const Case cases[] = {
      {"zero", {0, 0, 0}, {0, 0, 0}, false},
      {"all three", {10, 20, 30}, {10, 20, 30}, false},
      {"negative wraps", {-30, -90, -45}, {330, 270, 315}, false},
      {"over a turn", {0, 370, 725}, {0, 10, 5}, false},
      {"close to straight down", {89.5f, 40, 30}, {89.5f, 40, 30}, false},
      {"close to straight up", {-89.9f, 200, 10}, {270.1f, 200, 10}, false},
      {"straight down", {90, 30, 20}, {90, 10, 0}, true},
      {"straight up", {-90, 30, 20}, {270, 50, 0}, true},
  };
  engine::Transform& t = Make("Object", {"", {0, 0, 0}, {0, 0, 0}, 1.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    t.SetLocalEulerAngles(c.in);
    const glm::quat set = t.LocalRotation();
    const glm::vec3 read = t.LocalEulerAngles();
    EXPECT_LT(AngleDelta(read.x, c.out.x), 0.01f) << read.x;
    EXPECT_LT(AngleDelta(read.y, c.out.y), 0.01f) << read.y;
    EXPECT_LT(AngleDelta(read.z, c.out.z), 0.01f) << read.z;
    // Whatever numbers were read, setting them again must give the same orientation, also where
    // they differ from the input.
    t.SetLocalEulerAngles(read);
    ExpectSameRotation(t.LocalRotation(), set);
  }
}

TEST_F(TransformTest, CyclesAreRefused) {
  engine::Transform& root = Make("Root", {"", {0, 0, 0}, {0, 0, 0}, 1.0f});
  engine::Transform& child = Make("Child", {"", {0, 0, 0}, {0, 0, 0}, 1.0f}, &root);
  engine::Transform& grandchild = Make("Grandchild", {"", {0, 0, 0}, {0, 0, 0}, 1.0f}, &child);
  struct Case {
    const char* name;
    engine::Transform* object;
    engine::Transform* parent;
  };
  // The three ways to close a loop: directly, over one link and over two. The last is caught only
  // by walking up the whole chain of parents.
  const Case cases[] = {{"itself", &root, &root}, {"its child", &root, &child}, {"its grandchild", &root, &grandchild}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture capture;
    c.object->SetParent(c.parent);
    EXPECT_EQ(capture.Errors(), 1);
    // A refusal must leave the whole hierarchy as it was. Detaching the object before noticing the
    // cycle would show up in these links or in the number of roots.
    EXPECT_EQ(root.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &root);
    EXPECT_EQ(grandchild.Parent(), &child);
    EXPECT_EQ(world.GetWorld().Roots().size(), 1u);
  }
  // Find takes a path that starts at a direct child; it does not search deeper, so the bare name
  // of the grandchild finds nothing.
  EXPECT_EQ(root.Find("Child/Grandchild"), &grandchild);
  EXPECT_EQ(root.Find("Grandchild"), nullptr);
  EXPECT_TRUE(grandchild.IsChildOf(root));
  EXPECT_EQ(&grandchild.Root(), &root);
}

}  // namespace
