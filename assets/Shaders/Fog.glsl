// Shared by the fragment shaders: distance fog as RenderSettings::FogAmount computes it.
uniform int uFogMode;  // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec4 uFogColour;
uniform vec3 uFogParams;  // density per metre, start and end in metres
uniform vec3 uEye;

float FogAmount(vec3 world) {
  float d = distance(world, uEye);
  if (uFogMode == 1) return clamp((d - uFogParams.y) / max(uFogParams.z - uFogParams.y, 0.0001), 0.0, 1.0);
  if (uFogMode == 2) return 1.0 - exp(-uFogParams.x * d);
  if (uFogMode == 3) {
    float k = uFogParams.x * d;
    return 1.0 - exp(-k * k);
  }
  return 0.0;
}
