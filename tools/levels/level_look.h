#pragma once
// How a location looks: its sky, ambient colour and fog (in the locations
// settings) and the key light and materials its levels are built with.
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace levels {

enum class FogKind { None, Linear, Exponential, ExponentialSquared };

struct LevelLook {
  std::string location;  // "Harbor": also the prefix of its levels' names
  glm::vec4 skyTop{1.0f};
  glm::vec4 skyHorizon{1.0f};
  glm::vec4 skyBottom{1.0f};
  glm::vec4 environment{1.0f};  // the ambient light
  FogKind fog = FogKind::None;
  glm::vec4 fogColour{1.0f};
  float fogDensity = 0.02f;  // per metre, exponential kinds
  float fogStart = 10.0f;    // metres, linear
  float fogEnd = 60.0f;      // metres, linear
  glm::vec3 keyLightRotation{45.0f, 30.0f, 0.0f};  // Euler degrees
  glm::vec3 keyLightColour{1.0f};
  float keyLightIntensity = 0.8f;
  // Colours of the materials Materials/Levels/<location>{Ground,Wall,Edge,Prop};
  // a look whose materials were authored by hand leaves them unwritten.
  bool writesMaterials = true;
  glm::vec4 ground{1.0f};
  glm::vec4 wall{1.0f};
  glm::vec4 edge{1.0f};
  glm::vec4 prop{1.0f};

  std::string Material(const char* part) const { return "Materials/Levels/" + location + part; }
};

}  // namespace levels
