// A sky material: an equirectangular panorama around the camera, tinted by the material colour.
uniform vec4 uColour;
uniform sampler2D uTexture;

in vec3 vDirection;

layout(location = 0) out vec4 oColour;

void main() {
  vec3 d = normalize(vDirection);
  vec2 uv = vec2(atan(d.x, d.z) / 6.2831853 + 0.5, 0.5 - asin(clamp(d.y, -1.0, 1.0)) / 3.1415927);
  oColour = vec4((texture(uTexture, uv) * uColour).rgb, 1.0);
}
