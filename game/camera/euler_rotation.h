#pragma once
// The engine's Euler convention under the camera's names, for its sums of angles;
// and the rotation that looks along a direction.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

glm::quat EulerToRotation(glm::vec3 degrees);
// Each angle in [0, 360).
glm::vec3 RotationToEuler(glm::quat rotation);
// Forward along `direction`, up as close to world up as it allows. A zero
// direction gives no turn.
glm::quat LookRotation(glm::vec3 direction);
// Normalised linear blend along the shorter arc; t is clamped to 0..1.
glm::quat LerpRotation(glm::quat from, glm::quat to, float t);
