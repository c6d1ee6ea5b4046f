/*
 * Checks the camera's conversions between Euler angles and quaternions against the engine
 * Transform, then the look and blend helpers built on rotations. Rotations are compared by the
 * absolute dot product, because a quaternion and its negative describe the same rotation.
 */
#include <gtest/gtest.h>

#include "camera/euler_rotation.h"
#include "support/test_world.h"

namespace {

// The camera sums Euler angles; they must mean what the Transform means by them.
TEST(CameraEulerRotationTest, AnglesAgreeWithTheTransform) {
  testing_support::TestWorld world;
  engine::Transform& probe = world.GetWorld().CreateObject("Probe").GetTransform();
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 210, 0}, {0, 0, 45}, {20, 135, 10}, {90, 40, 0}, {-30, -60, 15}};
  for (const glm::vec3& degrees : cases) {
    SCOPED_TRACE(testing::Message() << degrees.x << ", " << degrees.y << ", " << degrees.z);
    probe.SetEulerAngles(degrees);
    EXPECT_GT(std::abs(glm::dot(EulerToRotation(degrees), probe.Rotation())), 1.0f - 1e-6f);
    const glm::vec3 back = RotationToEuler(probe.Rotation());
    EXPECT_GT(std::abs(glm::dot(EulerToRotation(back), probe.Rotation())), 1.0f - 1e-6f);
    // Compared with the Transform's own reading, not with the input degrees, since several sets of
    // angles can describe one rotation.
    EXPECT_NEAR(back.x, probe.EulerAngles().x, 1e-2f);
    EXPECT_NEAR(back.y, probe.EulerAngles().y, 1e-2f);
    EXPECT_NEAR(back.z, probe.EulerAngles().z, 1e-2f);
  }
}

TEST(CameraEulerRotationTest, LookRotationFacesTheDirectionWithUpKeptUp) {
  const glm::vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -3}, {1, -1, 2}, {0, -1, 0}, {0, 1, 0}};
  for (const glm::vec3& direction : directions) {
    SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.y << ", " << direction.z);
    const glm::quat rotation = LookRotation(direction);
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // Directions need not have unit length: {0, 0, -3} must give the same result as {0, 0, -1}.
    const glm::vec3 expected = glm::normalize(direction);
    EXPECT_NEAR(forward.x, expected.x, 1e-5f);
    EXPECT_NEAR(forward.y, expected.y, 1e-5f);
    EXPECT_NEAR(forward.z, expected.z, 1e-5f);
    EXPECT_NEAR((rotation * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f);  // no roll
  }
  // A zero vector has no direction, so the result is the identity rotation.
  EXPECT_EQ(LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0));
}

TEST(CameraEulerRotationTest, LerpRotationTakesTheShortArcAndClamps) {
  const glm::quat a = EulerToRotation({0, 10, 0});
  const glm::quat b = -EulerToRotation({0, 50, 0});  // same rotation, the far sign
  // Halfway between 10 and 50 degrees is 30; blending towards the far sign without flipping it
  // would miss that.
  EXPECT_NEAR(RotationToEuler(LerpRotation(a, b, 0.5f)).y, 30.0f, 0.5f);
  // Factors outside 0 to 1 stop at the ends: 2 gives b and -1 gives a.
  EXPECT_GT(std::abs(glm::dot(LerpRotation(a, b, 2.0f), b)), 1.0f - 1e-6f);
  EXPECT_GT(std::abs(glm::dot(LerpRotation(a, b, -1.0f), a)), 1.0f - 1e-6f);
}

}  // namespace
