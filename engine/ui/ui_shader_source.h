#pragma once
// The interface's shader pair, in either GL dialect, kept free of GL so tests can
// check it against GLSL ES 3.00. Attributes are bound by name before linking
// (a_position 0, a_uv 1, a_colour 2).
#include "engine/render/shader_source.h"

namespace engine {

ShaderProgramSource UiShaderSource(ShaderDialect dialect);

}  // namespace engine
