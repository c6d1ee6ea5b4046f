/*
 * Evaluates the fog curve on the CPU and names the plain data settings for a field visitor.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"

namespace engine {

float RenderSettings::FogAmount(float distance) const {
  switch (fog) {
    case FogMode::Off:
      return 0.0f;
    case FogMode::Linear:
      // The floor under the span keeps equal start and end distances from dividing by zero; the
      // fog then becomes a step at fogStart. With the defaults, 35 m gives (35 - 10) / 50 = 0.5.
      return std::clamp((distance - fogStart) / std::max(fogEnd - fogStart, 1e-4f), 0.0f, 1.0f);
    case FogMode::Exponential:
      return 1.0f - std::exp(-fogDensity * distance);
    case FogMode::ExponentialSquared: {
      const float d = fogDensity * distance;
      // Squaring keeps near surfaces clearer: at density 0.02, 10 m gives 0.04 here against 0.18
      // in the plain exponential mode.
      return 1.0f - std::exp(-d * d);
    }
  }
  return 0.0f;
}

void RenderSettings::Reflect(FieldVisitor& v) {
  v.Field("sky", sky);
  v.Field("skyTop", skyTop);
  v.Field("skyHorizon", skyHorizon);
  v.Field("skyBottom", skyBottom);
  v.Field("ambientColour", ambientColour);
  v.Field("ambientIntensity", ambientIntensity);
  v.Field("fog", fog);
  v.Field("fogColour", fogColour);
  v.Field("fogDensity", fogDensity);
  v.Field("fogStart", fogStart);
  v.Field("fogEnd", fogEnd);
}

}  // namespace engine
