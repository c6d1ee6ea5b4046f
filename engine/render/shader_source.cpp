/*
 * Builds complete vertex and fragment shader text from files in one folder. LoadShaderProgram
 * picks the two files by variant and name, Expand pastes their includes in recursively, and
 * ComposeShader puts the version line and defines in front. Failures travel up as false with the
 * reason in why, and the caller's output is written only after both files have expanded.
 */
#include "engine/render/shader_source.h"

#include <fstream>
#include <sstream>

#include "engine/render/mesh.h"

namespace engine {
namespace {

// The program's own file is depth 0, so includes may go four levels below it. The limit also ends
// a file that includes itself.
constexpr int kMaxIncludeDepth = 4;

bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  std::ostringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return true;
}

// Appends to out as it goes, so after a failure out holds partial text; LoadShaderProgram
// therefore expands into locals.
bool Expand(const std::string& folder, const std::string& file, int depth, std::string& out, std::string& why) {
  std::string text;
  if (!ReadFile(folder + "/" + file, text)) {
    why = "no file " + folder + "/" + file;
    return false;
  }
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 8, "#include") == 0) {
      const size_t open = line.find('"', start);
      // A missing opening quote is carried over as npos, so the one check below covers both
      // quotes.
      const size_t close = open == std::string::npos ? open : line.find('"', open + 1);
      if (close == std::string::npos) {
        why = file + ": malformed #include";
        return false;
      }
      if (depth >= kMaxIncludeDepth) {
        why = file + ": includes nest too deep";
        return false;
      }
      // Names are resolved against the same folder at every depth, not against the including file.
      // A file included twice is pasted twice.
      if (!Expand(folder, line.substr(open + 1, close - open - 1), depth + 1, out, why)) return false;
      continue;
    }
    out += line;
    // getline strips the newline. Putting one back even after the last line keeps an included file
    // from running into the text that follows it.
    out += '\n';
  }
  return true;
}

}  // namespace

std::string_view ShaderVersionPrefix(ShaderDialect dialect) {
  return dialect == ShaderDialect::Desktop330 ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

bool IsSkyShader(std::string_view name) { return name.starts_with("Sky"); }

ShaderVariant VariantFor(std::string_view name, bool skinned) {
  if (IsSkyShader(name)) return ShaderVariant::Sky;
  return skinned ? ShaderVariant::SkinnedMesh : ShaderVariant::Mesh;
}

std::string ComposeShader(std::string_view body, ShaderDialect dialect, ShaderVariant variant) {
  std::string text(ShaderVersionPrefix(dialect));
  // Defines must come after the version text, because GLSL wants #version first. MAX_BONES uses
  // the same constant that caps SkinnedMeshRenderer::BoneMatrices.
  text += "#define MAX_BONES " + std::to_string(Mesh::kMaxBones) + "\n";
  if (variant == ShaderVariant::SkinnedMesh) text += "#define SKINNED\n";
  text += body;
  return text;
}

bool LoadShaderProgram(const std::string& folder, std::string_view name, ShaderVariant variant, ShaderDialect dialect,
                       ShaderProgramSource& out, std::string& why) {
  std::string vertex, fragment;
  if (!Expand(folder, variant == ShaderVariant::Sky ? "Sky.vert" : "Mesh.vert", 0, vertex, why)) return false;
  if (!Expand(folder, std::string(name) + ".frag", 0, fragment, why)) return false;
  out.vertex = ComposeShader(vertex, dialect, variant);
  out.fragment = ComposeShader(fragment, dialect, variant);
  return true;
}

}  // namespace engine
