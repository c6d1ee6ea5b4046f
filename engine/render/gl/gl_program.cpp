/*
 * Builds GL programs from shader text and keeps them, with their uniform locations, for as long as
 * the library lives. A lookup goes through the cache, then loads the text, compiles two stages,
 * links them and queries the locations. Where loading or building fails, the error is logged and a
 * copy of the magenta fallback is cached under the requested name, so the failure is not repeated
 * on later lookups. The caches are std::map, whose entries do not move, so returned references
 * stay valid while others are added. A GL context must be current throughout, destruction
 * included.
 */
#include "engine/render/gl/gl_program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Built in, so a missing Shaders folder still shows the world, in magenta.
constexpr const char* kFallbackMeshVertex = R"(
in vec3 aPosition;
in vec4 aBones;
in vec4 aWeights;
in mat4 aModel;
uniform mat4 uViewProjection;
#ifdef SKINNED
uniform mat4 uBones[MAX_BONES];
#endif
void main() {
#ifdef SKINNED
  mat4 m = uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
           uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
#else
  mat4 m = aModel;
#endif
  gl_Position = uViewProjection * m * vec4(aPosition, 1.0);
}
)";
// One triangle that covers the screen, made from gl_VertexID without any attributes: ids 0, 1 and
// 2 give (-1,-1), (3,-1) and (-1,3). Depth 1 puts it on the far plane.
constexpr const char* kFallbackSkyVertex = R"(
void main() {
  gl_Position = vec4(vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0, 1.0, 1.0);
}
)";
constexpr const char* kFallbackFragment = R"(
layout(location = 0) out vec4 oColour;
void main() { oColour = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// The reported length counts the terminator and may be 0. The buffer holds at least one zero byte,
// so an empty log still reads as an empty string.
std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  std::string log(text.data());
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
  // One log line per failure: the driver's lines joined.
  for (char& c : log) {
    // Trailing newlines went first, so "a\nb\n" ends as "a b" without a stray space.
    if (c == '\n') c = ' ';
  }
  return log;
}

// Returns 0 with the reason in why, having deleted the shader; on success why is untouched and the
// caller owns the shader.
GLuint CompileStage(GLenum stage, const std::string& text, std::string& why) {
  const GLuint shader = glCreateShader(stage);
  const char* source = text.c_str();
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    why = (stage == GL_VERTEX_SHADER ? "vertex stage: " : "fragment stage: ") + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Returns 0 and fills why if either stage or the link fails, leaving no GL objects behind.
// Otherwise the caller owns the program.
GLuint Link(const ShaderProgramSource& source, std::string& why) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, source.vertex, why);
  if (!vertex) return 0;
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, source.fragment, why);
  if (!fragment) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  const std::pair<GLuint, const char*> attributes[] = {
      {GlShaderLibrary::kPosition, "aPosition"}, {GlShaderLibrary::kNormal, "aNormal"},
      {GlShaderLibrary::kUv, "aUv"},             {GlShaderLibrary::kColour, "aColour"},
      {GlShaderLibrary::kBones, "aBones"},       {GlShaderLibrary::kWeights, "aWeights"},
      {GlShaderLibrary::kModel, "aModel"},       {GlShaderLibrary::kInstanceColour, "aInstanceColour"},
      {GlShaderLibrary::kNormalMatrix, "aNormalMatrix"},
  };
  // Slot bindings take effect at link time, so they must precede glLinkProgram. Names a shader
  // does not declare are harmless, which lets one table serve all variants.
  for (const auto& [slot, name] : attributes) glBindAttribLocation(program, slot, name);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    why = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// A uniform the program lacks, or that the linker dropped, gets location -1, which glUniform calls
// silently ignore. Callers can therefore set the shared uniforms without testing for them.
GlProgram Describe(GLuint id, bool fallback) {
  GlProgram p;
  p.id = id;
  p.fallback = fallback;
  const auto at = [id](const char* name) { return glGetUniformLocation(id, name); };
  p.viewProjection = at("uViewProjection");
  p.colour = at("uColour");
  p.texture = at("uTexture");
  p.bones = at("uBones");
  p.additive = at("uAdditive");
  p.towardsLight = at("uTowardsLight");
  p.lightColour = at("uLightColour");
  p.ambient = at("uAmbient");
  p.eye = at("uEye");
  p.fogMode = at("uFogMode");
  p.fogColour = at("uFogColour");
  p.fogParams = at("uFogParams");
  p.inverseViewProjection = at("uInverseViewProjection");
  p.skyTop = at("uSkyTop");
  p.skyHorizon = at("uSkyHorizon");
  p.skyBottom = at("uSkyBottom");
  if (p.texture >= 0) {
    // glUniform acts on the current program, so this one has to be bound first, and it stays bound
    // afterwards. The sampler value is stored in the program, so setting unit 0 once is enough.
    glUseProgram(id);
    glUniform1i(p.texture, 0);
  }
  return p;
}

const char* VariantName(ShaderVariant variant) {
  switch (variant) {
    case ShaderVariant::Mesh:
      return "mesh";
    case ShaderVariant::SkinnedMesh:
      return "skinned mesh";
    case ShaderVariant::Sky:
      return "sky";
  }
  return "?";
}

}  // namespace

GlShaderLibrary::GlShaderLibrary(std::string folder) : folder_(std::move(folder)) {}

GlShaderLibrary::~GlShaderLibrary() {
  for (auto& [key, program] : programs_) {
    // Entries marked fallback hold an id owned by fallbacks_, which is deleted below; deleting it
    // here too would free it twice.
    if (!program.fallback) glDeleteProgram(program.id);
  }
  for (auto& [variant, program] : fallbacks_) glDeleteProgram(program.id);
}

GlProgram& GlShaderLibrary::Fallback(ShaderVariant variant) {
  auto found = fallbacks_.find(variant);
  if (found != fallbacks_.end()) return found->second;
  ShaderProgramSource source;
  source.vertex = ComposeShader(variant == ShaderVariant::Sky ? kFallbackSkyVertex : kFallbackMeshVertex,
                                ShaderDialect::Desktop330, variant);
  source.fragment = ComposeShader(kFallbackFragment, ShaderDialect::Desktop330, variant);
  std::string why;
  const GLuint id = Link(source, why);
  if (!id) LogError("The built-in fallback shader does not compile: " + why);
  // The entry is stored even if linking failed, so the error is logged once per variant.
  return fallbacks_.emplace(variant, Describe(id, true)).first->second;
}

GlProgram& GlShaderLibrary::Get(const std::string& name, ShaderVariant variant) {
  const auto key = std::make_pair(name, variant);
  auto found = programs_.find(key);
  if (found != programs_.end()) return found->second;
  ShaderProgramSource source;
  std::string why;
  GLuint id = 0;
  if (!LoadShaderProgram(folder_, name, variant, ShaderDialect::Desktop330, source, why)) {
    LogError("Shader '" + name + "' not found (" + why + "); drawing it magenta");
  } else if (!(id = Link(source, why))) {
    LogError("Shader '" + name + "' (" + VariantName(variant) + ") does not compile: " + why + "; drawing it magenta");
  }
  // A fallback is copied: the GL id is shared, but passStamp and additiveValue are separate for
  // each copy. At worst the same shared uniforms are sent again.
  GlProgram program = id ? Describe(id, false) : Fallback(variant);
  return programs_.emplace(key, program).first->second;
}

// Bypasses both caches, so programs already handed out are unaffected and a changed source is
// judged as it is now.
std::string GlShaderLibrary::Check(std::string_view name, ShaderVariant variant) {
  ShaderProgramSource source;
  std::string why;
  if (!LoadShaderProgram(folder_, name, variant, ShaderDialect::Desktop330, source, why)) return why;
  const GLuint id = Link(source, why);
  if (!id) return why;
  glDeleteProgram(id);
  return {};
}

}  // namespace engine
