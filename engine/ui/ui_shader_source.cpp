/*
 * Builds the interface's vertex and fragment shader text by putting the dialect's version prefix
 * in front of two shared GLSL bodies.
 */
#include "engine/ui/ui_shader_source.h"

#include <string>

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(
in vec2 a_position;
in vec2 a_uv;
in vec4 a_colour;
uniform mat4 u_toClip;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  gl_Position = u_toClip * vec4(a_position, 0.0, 1.0);
  v_uv = a_uv;
  v_colour = a_colour;
}
)";

// At u_alphaOnly 1 the texture's red becomes the alpha of a white texel: red 0.5 under colour (1,
// 0, 0, 1) gives (1, 0, 0, 0.5).
constexpr const char* kFragmentShader = R"(
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
uniform float u_alphaOnly;
layout(location = 0) out vec4 o_colour;
void main() {
  vec4 texel = texture(u_texture, v_uv);
  texel = mix(texel, vec4(1.0, 1.0, 1.0, texel.r), u_alphaOnly);
  o_colour = texel * v_colour;
}
)";

}  // namespace

ShaderProgramSource UiShaderSource(ShaderDialect dialect) {
  const std::string prefix(ShaderVersionPrefix(dialect));
  return {prefix + kVertexShader, prefix + kFragmentShader};
}

}  // namespace engine
