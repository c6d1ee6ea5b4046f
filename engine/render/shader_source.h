#pragma once
// Shader text as the GL back-end compiles it, kept free of GL so tests can check
// every shader against both dialects.
//
// Files in the Shaders folder carry no #version line: the version for the target
// (desktop GL 3.3 core, or GLES 3.0 / WebGL2 with highp floats) is put in front,
// then the variant's defines. A line `#include "File.glsl"` is replaced by that file.
// A program named X is X.frag with Mesh.vert (or Sky.vert when X starts with "Sky").
#include <string>
#include <string_view>

namespace engine {

enum class ShaderDialect { Desktop330, Es300 };
enum class ShaderVariant { Mesh, SkinnedMesh, Sky };

struct ShaderProgramSource {
  std::string vertex;
  std::string fragment;
};

std::string_view ShaderVersionPrefix(ShaderDialect dialect);
bool IsSkyShader(std::string_view name);
// The variant a program is built as for a mesh draw (sky shaders are always Sky).
ShaderVariant VariantFor(std::string_view name, bool skinned);

// Version, defines, then the body.
std::string ComposeShader(std::string_view body, ShaderDialect dialect, ShaderVariant variant);

// False, with the reason naming the file, when a file is missing or an include fails.
bool LoadShaderProgram(const std::string& folder, std::string_view name, ShaderVariant variant, ShaderDialect dialect,
                       ShaderProgramSource& out, std::string& why);

}  // namespace engine
