#pragma once
// One particle as the renderer draws it: a square facing the camera. The particle
// simulation fills these each frame and hands them to Renderer::SubmitQuads.
#include <glm/glm.hpp>

namespace engine {

struct ParticleQuad {
  glm::vec3 position{0.0f};  // centre, world space, metres
  float size = 0.1f;         // edge length, metres
  glm::vec4 colour{1.0f};    // multiplies the material's colour and texture
  float rotation = 0.0f;     // degrees, about the view direction
};

}  // namespace engine
