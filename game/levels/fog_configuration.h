#pragma once
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/assets/field_type.h"
#include "engine/assets/field_visitor.h"

// How the fog thickens with distance while it is on.
enum class FogMode : int32_t { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

inline constexpr engine::EnumName kFogModeNames[] = {
    {"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}};

constexpr std::span<const engine::EnumName> EnumNames(FogMode) { return kFogModeNames; }

// A location's fog.
struct FogConfiguration {
  bool IsFog = false;
  glm::vec4 Color{1.0f};  // RGBA 0..1
  FogMode Mode = FogMode::Linear;
  float Density = 0.02f;  // per metre, exponential modes
  float Start = 10.0f;    // metres from the camera, linear mode
  float End = 60.0f;      // metres, linear mode

  void Reflect(engine::FieldVisitor& v) {
    v.Field("IsFog", IsFog);
    v.Field("Color", Color);
    v.Field("Mode", Mode);
    v.Field("Density", Density);
    v.Field("Start", Start);
    v.Field("End", End);
  }
};
