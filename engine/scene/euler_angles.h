#pragma once
// The engine's one Euler convention, in degrees: Z first, then X, then Y
// (roll, pitch, yaw), so a positive yaw turns forward (+Z) towards +X.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

glm::quat EulerToQuat(glm::vec3 degrees);
// The inverse, each angle in [0, 360); roll folds into yaw only at a true pole.
glm::vec3 QuatToEuler(glm::quat rotation);

}  // namespace engine
