#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/field_visitor.h"
#include "levels/fog_configuration.h"
#include "levels/level_info.h"
#include "levels/skybox_material.h"

// A themed run of levels with its own look.
struct LocationInfo {
  std::string LocationName;
  std::string LocationSprite;  // sprite path, shown in the location progress bar
  glm::vec4 EnvironmentColor{0.42f, 0.46f, 0.56f, 1.0f};  // the ambient light, linear RGB
  ::SkyboxMaterial SkyboxMaterial;
  ::FogConfiguration FogConfiguration;
  std::vector<LevelInfo> LocationLevels;  // at least one

  void Reflect(engine::FieldVisitor& v) {
    v.Field("LocationName", LocationName);
    v.Field("LocationSprite", LocationSprite);
    v.Field("EnvironmentColor", EnvironmentColor);
    v.Field("SkyboxMaterial", SkyboxMaterial);
    v.Field("FogConfiguration", FogConfiguration);
    v.Field("LocationLevels", LocationLevels);
  }
};
