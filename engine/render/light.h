#pragma once
// engine::Light: the directional key light. It shines along its Transform's forward;
// the renderer uses the first enabled one, and draws with ambient light only when
// there is none.
#include <glm/glm.hpp>

#include "engine/render/instance_list.h"
#include "engine/scene/component.h"

namespace engine {

class Light final : public Component {
  ENGINE_TYPE(Light)
 public:
  static Light* Active();  // null when no light is enabled

  glm::vec3 Colour() const { return colour_; }  // linear RGB 0..1
  void SetColour(glm::vec3 colour) { colour_ = colour; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

  void Reflect(FieldVisitor& v) override;

 private:
  glm::vec3 colour_{1.0f, 0.93f, 0.82f};  // warm by default, as every location is lit
  float intensity_ = 0.75f;  // with the default ambient, a face turned to the light just reaches white
  InstanceList<Light>::Link instance_{*this};
};

}  // namespace engine
