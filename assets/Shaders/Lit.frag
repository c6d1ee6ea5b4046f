// One warm key light and the ambient colour, softly wrapped so shapes stay readable
// on the side away from the light.
#include "Fog.glsl"

uniform sampler2D uTexture;
uniform vec3 uTowardsLight;
uniform vec3 uLightColour;
uniform vec3 uAmbient;

in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;

layout(location = 0) out vec4 oColour;

void main() {
  vec4 base = texture(uTexture, vUv) * vColour;
  float wrap = clamp(dot(normalize(vNormal), uTowardsLight) * 0.5 + 0.5, 0.0, 1.0);
  vec3 lit = base.rgb * (uAmbient + uLightColour * (wrap * wrap));
  oColour = vec4(mix(lit, uFogColour.rgb, FogAmount(vWorld)), base.a);
}
