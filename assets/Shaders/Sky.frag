// A vertical gradient: bottom, horizon and top colours by the view direction's height.
uniform vec4 uSkyTop;
uniform vec4 uSkyHorizon;
uniform vec4 uSkyBottom;

in vec3 vDirection;

layout(location = 0) out vec4 oColour;

void main() {
  float y = normalize(vDirection).y;
  vec4 colour = y >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(y)) : mix(uSkyHorizon, uSkyBottom, sqrt(-y));
  oColour = vec4(colour.rgb, 1.0);
}
