// Flat colour and texture: sight cones, particles, trails, shadows, interface cards.
#include "Fog.glsl"

uniform sampler2D uTexture;
uniform int uAdditive;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;

layout(location = 0) out vec4 oColour;

void main() {
  vec4 base = texture(uTexture, vUv) * vColour;
  float fog = FogAmount(vWorld);
  // Added light fades into fog; blended surfaces take on its colour.
  if (uAdditive == 1) {
    oColour = vec4(base.rgb * (1.0 - fog), base.a);
  } else {
    oColour = vec4(mix(base.rgb, uFogColour.rgb, fog), base.a);
  }
}
