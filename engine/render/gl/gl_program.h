#pragma once
// Compiled programs by shader name and variant, with their uniform locations. A
// shader that is missing or does not compile is reported once, by name, and the
// built-in magenta program stands in for it. Internal to the GL back-end.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include <epoxy/gl.h>

#include "engine/render/shader_source.h"

namespace engine {

struct GlProgram {
  GLuint id = 0;
  bool fallback = false;
  GLint viewProjection = -1, colour = -1, texture = -1, bones = -1, additive = -1;
  GLint towardsLight = -1, lightColour = -1, ambient = -1, eye = -1, fogMode = -1, fogColour = -1, fogParams = -1;
  GLint inverseViewProjection = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1;
  uint64_t passStamp = 0;  // the pass whose shared uniforms it holds
  int additiveValue = -1;  // uAdditive as last set; -1 unknown
};

class GlShaderLibrary {
 public:
  // Attribute slots, the same in every program; a mat4 takes four, a mat3 three.
  enum Attribute : GLuint {
    kPosition = 0, kNormal, kUv, kColour, kBones, kWeights,
    kModel = 6, kInstanceColour = 10, kNormalMatrix = 11, kAttributeCount = 14
  };

  explicit GlShaderLibrary(std::string folder);
  ~GlShaderLibrary();
  GlShaderLibrary(const GlShaderLibrary&) = delete;
  GlShaderLibrary& operator=(const GlShaderLibrary&) = delete;

  GlProgram& Get(const std::string& name, ShaderVariant variant);
  // The built-in magenta program, for materials whose texture failed to load.
  GlProgram& Fallback(ShaderVariant variant);
  // Builds the program afresh: empty when it compiles and links, else why not.
  std::string Check(std::string_view name, ShaderVariant variant);

 private:
  std::string folder_;
  std::map<std::pair<std::string, ShaderVariant>, GlProgram> programs_;
  std::map<ShaderVariant, GlProgram> fallbacks_;
};

}  // namespace engine
