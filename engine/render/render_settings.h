#pragma once
// What a location looks like around its objects: the sky, the ambient light and the
// fog. Owned by the Renderer (Renderer::Settings()); a location's settings asset can
// hold one as a nested record and copy it in when the location loads.
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/material.h"

namespace engine {

class FieldVisitor;

enum class SkyMode { Gradient, Material };
enum class FogMode { Off, Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  SkyMode sky = SkyMode::Gradient;
  glm::vec4 skyTop{0.36f, 0.62f, 0.95f, 1.0f};  // straight up
  glm::vec4 skyHorizon{0.86f, 0.93f, 1.0f, 1.0f};
  glm::vec4 skyBottom{0.62f, 0.70f, 0.80f, 1.0f};  // straight down
  std::shared_ptr<Material> skyMaterial;  // drawn over the whole view when sky is Material

  glm::vec3 ambientColour{0.42f, 0.46f, 0.56f};  // linear RGB
  float ambientIntensity = 1.0f;

  FogMode fog = FogMode::Off;
  glm::vec4 fogColour{0.86f, 0.93f, 1.0f, 1.0f};
  float fogDensity = 0.02f;  // per metre, exponential modes
  float fogStart = 10.0f;    // metres from the camera, linear mode
  float fogEnd = 60.0f;      // metres, linear mode

  // How much of the fog colour covers a surface this far away: 0 none .. 1 all. The
  // shaders compute the same.
  float FogAmount(float distance) const;

  // The sky material is not a data field; code sets it.
  void Reflect(FieldVisitor& v);
};

}  // namespace engine
