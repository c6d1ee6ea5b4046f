#pragma once
// Turning about the vertical axis. Yaw is the engine's Euler y angle in
// degrees; a positive yaw turns forward (+z) towards +x.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace yaw_angles {

// In [0, 360).
float Yaw(glm::quat rotation);
// Into [-180, 180): the short way between two yaws.
float Wrap(float degrees);
// The rotation facing a horizontal direction (its y is ignored); identity for none.
glm::quat FacingRotation(glm::vec3 direction);
glm::quat AboutVertical(float degrees);
// The rotation whose forward is `direction` with up kept as near vertical as it can.
glm::quat LookRotation(glm::vec3 direction);

}  // namespace yaw_angles
