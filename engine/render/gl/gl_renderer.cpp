/*
 * Draws a frame's camera passes into an off-screen framebuffer, then resolves it if multisampled
 * and copies it to the window. For each pass it draws the sky, gathers the draw lists into
 * instanced runs, uploads instance and dynamic vertex data, and draws opaque items, shadows and
 * transparent items in that order. Meshes, textures and programs are uploaded or built on first
 * use and cached in State, which also remembers GL bindings to skip redundant calls. That memory
 * is reset at the start of a frame, so code in between may change GL state. Meshes and textures
 * are held by weak pointers and swept once their owners are gone.
 */
#include "engine/render/gl/gl_renderer.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Uploaded copies whose CPU-side object is gone are freed this often, in frames.
constexpr int64_t kSweepFrames = 60;

// Interleaved layout of the mesh vertex buffer. Colour and bone indices are packed into bytes, so
// a bone index cannot exceed 255. Upload describes the fields to GL through offsetof, so a new
// field needs its own attribute there.
struct GpuVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::u8vec4 colour;
  glm::u8vec4 bones;
  glm::vec4 weights;
};

// Version 0 marks an entry with nothing uploaded yet. The byte sizes describe the current buffer
// storage and decide whether a dynamic mesh can be rewritten in place.
struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  uint64_t version = 0;
  size_t vertexBytes = 0, indexBytes = 0;
  std::weak_ptr<const Mesh> owner;
};

// Per-instance attributes: one per mesh draw, a run of them per instanced call.
struct InstanceData {
  // PointInstances maps these fields to attribute slots by offset and takes the matrix columns to
  // be tightly packed.
  glm::mat4 model;
  glm::vec4 colour;
  glm::mat3 normalMatrix;
};

// Consecutive draws of one mesh with materials alike but for colour, issued as one
// instanced call (the colour goes with each instance).
struct DrawRun {
  // Points into the pass's own item list, so a run is usable only while that list is alive and
  // unchanged.
  const DrawItem* first = nullptr;
  uint32_t count = 0;
  // Index into State::instances; not read for runs without a mesh.
  uint32_t firstInstance = 0;
};

struct GpuTexture {
  GLuint id = 0;
  std::weak_ptr<const Texture> owner;
};

// Adding 0.5 before truncation rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
// 255.5, cut to 255.
glm::u8vec4 ToBytes(glm::vec4 colour) { return glm::u8vec4(glm::clamp(colour, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Records the format and the currently bound GL_ARRAY_BUFFER in the currently bound VAO, so both
// must be bound beforehand. The offset is in bytes from the start of that buffer.
void VertexAttribute(GLuint slot, GLint size, GLenum type, GLboolean normalised, GLsizei stride, size_t offset) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, size, type, normalised, stride, reinterpret_cast<const void*>(offset));
}

}  // namespace

struct GlRenderer::State {
  explicit State(std::string folder) : shaders(std::move(folder)) {}

  GlShaderLibrary shaders;
  std::unordered_map<uint64_t, GpuMesh> meshes;
  std::unordered_map<uint64_t, GpuTexture> textures;
  // The pointers refer to entries in shaders, which stay put in their maps.
  std::unordered_map<int, GlProgram*> programByKey;  // material shader key and variant
  std::vector<GpuVertex> scratch;
  // Stands in for a missing texture: sampling it gives 1 in all channels, so a product with it is
  // unchanged.
  GLuint white = 0;
  GLuint dynamicVao = 0, dynamicVbo = 0;
  size_t dynamicBytes = 0;
  // A core profile refuses to draw without a bound VAO, even when the shader reads no attributes,
  // as with the sky.
  GLuint emptyVao = 0;
  GLuint instanceVbo = 0;
  size_t instanceBytes = 0;
  // Instances of all three run lists of a pass, in one array that goes up in a single upload.
  std::vector<InstanceData> instances;
  std::vector<DrawRun> runs[3];  // opaque, shadows, transparent

  int samples = 1;
  glm::ivec2 targetSize{0};
  GLuint drawFbo = 0, drawColour = 0, drawDepth = 0;
  GLuint resolveFbo = 0, resolveColour = 0;  // the same as draw when not multisampled
  bool hasFrame = false;

  // Goes up before a pass is drawn, so it is at least 1 while drawing and a new program's stamp of
  // 0 cannot match it.
  uint64_t passStamp = 0;
  int64_t frames = 0;
  // What is bound now, so unchanged state is not sent again; -1 or 0: unknown.
  const GlProgram* program = nullptr;
  GLuint boundTexture = 0;
  GLuint boundVao = 0;
  GLuint boundArrayBuffer = 0;
  int cullFace = -1;
  int blendMode = -1;

  // Per-frame values the programs share.
  const RenderFrame* frame = nullptr;
  // Borrowed from the caller's frame, like the pointer above, and null outside Render.
  const CameraPass* pass = nullptr;
  glm::mat4 viewProjection{1.0f};

  void ResizeTargets(glm::ivec2 size);
  void FreeTargets();
  GpuMesh& Upload(const Mesh& mesh);
  GLuint TextureFor(const Material& material);
  GlProgram& ProgramFor(const Material& material, ShaderVariant variant);
  void Use(GlProgram& p);
  void SetCull(bool cull);
  void SetBlend(BlendMode blend);
  void BindVao(GLuint vao);
  void BindArrayBuffer(GLuint buffer);
  void DrawSky(const RenderSettings& settings);
  void GatherRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& out);
  void DrawRuns(const std::vector<DrawRun>& items);
  void UploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes);
  void PointInstances(uint32_t firstInstance);
  void Sweep();
};

GlRenderer::GlRenderer(GlWindow& window, GlRendererOptions options)
    : window_(window), state_(std::make_unique<State>(options.shaderFolder)) {
  State& s = *state_;
  GLint maxSamples = 1;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 samples on a driver that allows 4 gives 4, and 0 gives 1. The inner max keeps
  // the upper bound from falling below the lower one, which std::clamp requires.
  s.samples = std::clamp(options.samples, 1, std::max(maxSamples, 1));

  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps; with just one level the texture would be
  // incomplete and not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &s.emptyVao);
  glGenBuffers(1, &s.instanceVbo);
  glGenVertexArrays(1, &s.dynamicVao);
  glGenBuffers(1, &s.dynamicVbo);
  // The VAO remembers the buffer's name, not its storage, so UploadStream can reallocate the
  // buffer later without repeating this setup.
  glBindVertexArray(s.dynamicVao);
  glBindBuffer(GL_ARRAY_BUFFER, s.dynamicVbo);
  constexpr GLsizei stride = sizeof(DynamicVertex);
  VertexAttribute(GlShaderLibrary::kPosition, 3, GL_FLOAT, GL_FALSE, stride, offsetof(DynamicVertex, position));
  VertexAttribute(GlShaderLibrary::kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetof(DynamicVertex, uv));
  VertexAttribute(GlShaderLibrary::kColour, 4, GL_FLOAT, GL_FALSE, stride, offsetof(DynamicVertex, colour));
  glBindVertexArray(0);
  // Ribbons and quads carry no normal: the generic value stands in (facing up).
  glVertexAttrib3f(GlShaderLibrary::kNormal, 0.0f, 1.0f, 0.0f);
  // Likewise the missing weights and bones: full weight on bone 0. These generic values belong to
  // the context rather than a VAO, and apply wherever an attribute array is disabled.
  glVertexAttrib4f(GlShaderLibrary::kWeights, 1.0f, 0.0f, 0.0f, 0.0f);
  glVertexAttrib4f(GlShaderLibrary::kBones, 0.0f, 0.0f, 0.0f, 0.0f);
}

// The context must stay current until state_ itself is destroyed, since its shader library deletes
// the programs then.
GlRenderer::~GlRenderer() {
  State& s = *state_;
  for (auto& [id, mesh] : s.meshes) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
  }
  for (auto& [id, texture] : s.textures) glDeleteTextures(1, &texture.id);
  glDeleteTextures(1, &s.white);
  glDeleteVertexArrays(1, &s.emptyVao);
  glDeleteBuffers(1, &s.instanceVbo);
  glDeleteVertexArrays(1, &s.dynamicVao);
  glDeleteBuffers(1, &s.dynamicVbo);
  s.FreeTargets();
}

void GlRenderer::State::FreeTargets() {
  // Without multisampling the resolve names are the draw names, so they must not be deleted twice.
  // Names of 0, as on the first call, are ignored by GL.
  if (resolveFbo != drawFbo) {
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &resolveColour);
  }
  glDeleteFramebuffers(1, &drawFbo);
  glDeleteRenderbuffers(1, &drawColour);
  glDeleteRenderbuffers(1, &drawDepth);
  drawFbo = drawColour = drawDepth = resolveFbo = resolveColour = 0;
  // The new targets hold no picture, so ReadPixels refuses until a frame has been rendered.
  hasFrame = false;
}

// Keeps the targets while the size is unchanged. Otherwise it rebuilds them and leaves one of the
// new framebuffers bound, so the caller has to bind the one it wants.
void GlRenderer::State::ResizeTargets(glm::ivec2 size) {
  if (size == targetSize && drawFbo) return;
  FreeTargets();
  targetSize = size;
  const auto storage = [&](GLuint buffer, GLenum format, int count) {
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (count > 1) {
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, format, size.x, size.y);
    } else {
      glRenderbufferStorage(GL_RENDERBUFFER, format, size.x, size.y);
    }
  };
  glGenFramebuffers(1, &drawFbo);
  glGenRenderbuffers(1, &drawColour);
  glGenRenderbuffers(1, &drawDepth);
  // Colour and depth must have the same sample count, or the framebuffer is incomplete.
  storage(drawColour, GL_RGBA8, samples);
  storage(drawDepth, GL_DEPTH_COMPONENT24, samples);
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("The GL driver rejects a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " framebuffer");
  }
  resolveFbo = drawFbo;
  resolveColour = drawColour;
  // Multisampled pixels cannot be read back directly, so a second, single-sample colour target
  // receives the resolved picture. It needs no depth.
  if (samples > 1) {
    glGenFramebuffers(1, &resolveFbo);
    glGenRenderbuffers(1, &resolveColour);
    storage(resolveColour, GL_RGBA8, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour);
  }
}

// Brings the GPU copy up to the mesh's version and returns at once if it is current. In that case
// nothing is bound, so callers must bind the VAO themselves.
GpuMesh& GlRenderer::State::Upload(const Mesh& mesh) {
  GpuMesh& gpu = meshes[mesh.Id()];
  if (gpu.version == mesh.Version()) return gpu;
  if (!gpu.vao) {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glGenBuffers(1, &gpu.ibo);
    BindVao(gpu.vao);
    BindArrayBuffer(gpu.vbo);
    // The index buffer binding is stored in the VAO, so the VAO has to be bound before this.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    constexpr GLsizei stride = sizeof(GpuVertex);
    VertexAttribute(GlShaderLibrary::kPosition, 3, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, position));
    VertexAttribute(GlShaderLibrary::kNormal, 3, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, normal));
    VertexAttribute(GlShaderLibrary::kUv, 2, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, uv));
    // Normalised, so byte 255 reaches the shader as 1.0; the bone indices below are not, so 7
    // arrives as 7.0.
    VertexAttribute(GlShaderLibrary::kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, offsetof(GpuVertex, colour));
    VertexAttribute(GlShaderLibrary::kBones, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, offsetof(GpuVertex, bones));
    VertexAttribute(GlShaderLibrary::kWeights, 4, GL_FLOAT, GL_FALSE, stride, offsetof(GpuVertex, weights));
    // Slots 6 to 13 advance once per instance instead of once per vertex. Their buffer and offsets
    // are set by PointInstances before a draw.
    for (GLuint slot = GlShaderLibrary::kModel; slot < GlShaderLibrary::kAttributeCount; ++slot) {
      glEnableVertexAttribArray(slot);
      glVertexAttribDivisor(slot, 1);
    }
  } else {
    // Binding the VAO also brings back this mesh's index buffer, which the index upload below
    // writes to.
    BindVao(gpu.vao);
    BindArrayBuffer(gpu.vbo);
  }
  // A mesh not held by a shared_ptr gives an empty weak pointer, which Sweep treats as expired;
  // its next draw then uploads it afresh.
  gpu.owner = mesh.weak_from_this();
  const Mesh::Data& d = mesh.GetData();
  scratch.resize(d.positions.size());
  // An empty array gets a default: normal up, uv 0, white, full weight on bone 0. A non-empty one
  // must have an entry for each position, since it is indexed without a check.
  for (size_t i = 0; i < d.positions.size(); ++i) {
    GpuVertex& v = scratch[i];
    v.position = d.positions[i];
    v.normal = d.normals.empty() ? glm::vec3(0, 1, 0) : d.normals[i];
    v.uv = d.uvs.empty() ? glm::vec2(0.0f) : d.uvs[i];
    v.colour = d.colours.empty() ? glm::u8vec4(255) : ToBytes(d.colours[i]);
    v.bones = d.boneIndices.empty() ? glm::u8vec4(0) : d.boneIndices[i];
    v.weights = d.boneWeights.empty() ? glm::vec4(1, 0, 0, 0) : d.boneWeights[i];
  }
  const size_t vertexBytes = scratch.size() * sizeof(GpuVertex), indexBytes = d.indices.size() * sizeof(uint32_t);
  const GLenum usage = mesh.IsDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  // A dynamic mesh of the same size is rewritten in place.
  if (vertexBytes == gpu.vertexBytes && mesh.IsDynamic()) {
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), scratch.data());
  } else {
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), scratch.data(), usage);
  }
  if (indexBytes == gpu.indexBytes && mesh.IsDynamic()) {
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), d.indices.data());
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), d.indices.data(), usage);
  }
  gpu.vertexBytes = vertexBytes;
  gpu.indexBytes = indexBytes;
  gpu.indexCount = static_cast<GLsizei>(d.indices.size());
  // Recorded last, once the buffers match, so later draws return early until the version changes.
  gpu.version = mesh.Version();
  return gpu;
}

// Uploads a texture on first use and returns its id from then on, so later pixel changes under the
// same Id() are not picked up. A new upload also binds the texture and records that; a cached one
// is left for the caller to bind.
GLuint GlRenderer::State::TextureFor(const Material& material) {
  const std::shared_ptr<Texture>& texture = material.GetTexture();
  if (!texture) return white;
  GpuTexture& gpu = textures[texture->Id()];
  if (gpu.id) return gpu.id;
  gpu.owner = texture;
  glGenTextures(1, &gpu.id);
  glBindTexture(GL_TEXTURE_2D, gpu.id);
  boundTexture = gpu.id;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Size().x, texture->Size().y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               texture->Pixels().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return gpu.id;
}

GlProgram& GlRenderer::State::ProgramFor(const Material& material, ShaderVariant variant) {
  if (material.IsFallback()) return shaders.Fallback(variant);
  // Leaves room for four variants per shader: key 5 covers 20 to 23. A variant value of 4 or more
  // would collide with the next shader. Materials with equal ShaderKey() must name the same
  // shader, as the first one seen decides the program.
  const int key = material.ShaderKey() * 4 + static_cast<int>(variant);
  auto found = programByKey.find(key);
  if (found != programByKey.end()) return *found->second;
  GlProgram& p = shaders.Get(material.Shader(), variant);
  programByKey.emplace(key, &p);
  return p;
}

// Must run before a program's uniforms are set, because glUniform writes to the current program.
void GlRenderer::State::Use(GlProgram& p) {
  if (program != &p) {
    glUseProgram(p.id);
    program = &p;
  }
  // Uniform values stay in the program, so the shared ones are sent once per pass, on the
  // program's first use in it.
  if (p.passStamp == passStamp) return;
  p.passStamp = passStamp;
  const RenderSettings& settings = frame->settings;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(p.eye, 1, glm::value_ptr(pass->eye));
  glUniform3fv(p.towardsLight, 1, glm::value_ptr(frame->light.towardsLight));
  glUniform3fv(p.lightColour, 1, glm::value_ptr(frame->light.colour));
  const glm::vec3 ambient = settings.ambientColour * settings.ambientIntensity;
  glUniform3fv(p.ambient, 1, glm::value_ptr(ambient));
  glUniform1i(p.fogMode, static_cast<GLint>(settings.fog));
  glUniform4fv(p.fogColour, 1, glm::value_ptr(settings.fogColour));
  glUniform3f(p.fogParams, settings.fogDensity, settings.fogStart, settings.fogEnd);
}

void GlRenderer::State::SetCull(bool cull) {
  // The unknown value -1 equals neither 0 nor 1, so the first call after a reset reaches GL.
  if (cullFace == static_cast<int>(cull)) return;
  cullFace = cull;
  if (cull) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// Chooses the blend function only; Render switches blending itself on and off.
void GlRenderer::State::SetBlend(BlendMode blend) {
  if (blendMode == static_cast<int>(blend)) return;
  blendMode = static_cast<int>(blend);
  if (blend == BlendMode::Additive) {
    // Adds the source scaled by its alpha and keeps the target's alpha: 0.8 at alpha 0.5 over 0.3
    // gives 0.4 + 0.3 = 0.7.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // The same input gives 0.4 + 0.15 = 0.55 here. Alpha uses a factor of one, so a target alpha
    // of 1 stays 1: 0.5 + 1 * 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void GlRenderer::State::BindVao(GLuint vao) {
  if (boundVao == vao) return;
  boundVao = vao;
  glBindVertexArray(vao);
}

// The array buffer binding is not part of a VAO, so this record holds across BindVao.
void GlRenderer::State::BindArrayBuffer(GLuint buffer) {
  if (boundArrayBuffer == buffer) return;
  boundArrayBuffer = buffer;
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

// Draws without depth test or depth writes, so whatever follows covers the sky. The caller must
// turn depth testing, depth writes and blending back on as needed.
void GlRenderer::State::DrawSky(const RenderSettings& settings) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  SetCull(false);
  // Material mode with no material set falls back to the gradient.
  const bool useMaterial = settings.sky == SkyMode::Material && settings.skyMaterial;
  static const Material gradient("Sky", "Sky");
  const Material& material = useMaterial ? *settings.skyMaterial : gradient;
  GlProgram& p = ProgramFor(material, ShaderVariant::Sky);
  Use(p);
  const glm::mat4 inverse = glm::inverse(viewProjection);
  glUniformMatrix4fv(p.inverseViewProjection, 1, GL_FALSE, glm::value_ptr(inverse));
  glUniform4fv(p.skyTop, 1, glm::value_ptr(settings.skyTop));
  glUniform4fv(p.skyHorizon, 1, glm::value_ptr(settings.skyHorizon));
  glUniform4fv(p.skyBottom, 1, glm::value_ptr(settings.skyBottom));
  const glm::vec4 colour = material.Colour();
  glUniform4fv(p.colour, 1, glm::value_ptr(colour));
  const GLuint texture = TextureFor(material);
  // TextureFor may just have bound the texture while uploading it; boundTexture then already
  // matches.
  if (boundTexture != texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    boundTexture = texture;
  }
  BindVao(emptyVao);
  // No vertex data is bound: the vertex shader has to derive the three corners from gl_VertexID.
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

void GlRenderer::State::UploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  if (bytes == 0) return;
  BindArrayBuffer(buffer);
  // Fresh storage each pass, so the driver need not wait for last frame's draws.
  if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
  // Capacity at least doubles when it grows: 1000 bytes asked to hold 1200 become 2000, while 5000
  // become 5000. The whole capacity is reallocated, though just the used part is filled.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Merges neighbours only, so drawing order is kept: meshes A A B A give runs of 2, 1 and 1,
// starting at instances 0, 2 and 3 if the array was empty. It appends to the shared instances,
// which Render clears once per pass before the three calls.
void GlRenderer::State::GatherRuns(const std::vector<DrawItem>& items, std::vector<DrawRun>& out) {
  out.clear();
  for (const DrawItem& item : items) {
    if (item.mesh) {
      // The inverse transpose keeps normals perpendicular under uneven scale: a scale of (2,1,1)
      // turns into (0.5,1,1).
      instances.push_back({item.model, item.colour, glm::transpose(glm::inverse(glm::mat3(item.model)))});
    }
    DrawRun* last = out.empty() ? nullptr : &out.back();
    // Skinned items stay alone because their bone matrices are uniforms, which all instances of a
    // call would share.
    const bool joins = last && item.mesh && item.boneCount == 0 && last->first->mesh == item.mesh &&
                       last->first->boneCount == 0 && last->first->material->SharesDrawState(*item.material);
    if (joins) {
      ++last->count;
    } else {
      // The item's own instance has just been appended, so its index is size minus one.
      out.push_back({&item, 1, static_cast<uint32_t>(instances.size() - (item.mesh ? 1 : 0))});
    }
  }
}

// Starts a run partway into the instance buffer by shifting the attribute offsets: instance 3
// starts at 3 * sizeof(InstanceData). The mesh's VAO must be bound, since it stores these
// pointers.
void GlRenderer::State::PointInstances(uint32_t firstInstance) {
  BindArrayBuffer(instanceVbo);
  constexpr GLsizei stride = sizeof(InstanceData);
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  // A mat4 attribute takes four consecutive slots, one per column.
  for (GLuint column = 0; column < 4; ++column) {
    VertexAttribute(GlShaderLibrary::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                    base + offsetof(InstanceData, model) + column * sizeof(glm::vec4));
  }
  VertexAttribute(GlShaderLibrary::kInstanceColour, 4, GL_FLOAT, GL_FALSE, stride, base + offsetof(InstanceData, colour));
  for (GLuint column = 0; column < 3; ++column) {
    VertexAttribute(GlShaderLibrary::kNormalMatrix + column, 3, GL_FLOAT, GL_FALSE, stride,
                    base + offsetof(InstanceData, normalMatrix) + column * sizeof(glm::vec3));
  }
}

// Expects Render to have set depth and blend enables for the list, and the instance and vertex
// streams to be uploaded.
void GlRenderer::State::DrawRuns(const std::vector<DrawRun>& runs) {
  const Material* lastMaterial = nullptr;
  for (const DrawRun& run : runs) {
    const DrawItem& item = *run.first;
    const bool skinned = item.boneCount > 0;
    const Material& material = *item.material;
    GlProgram& p = ProgramFor(material, VariantFor(material.Shader(), skinned));
    Use(p);
    if (lastMaterial != &material) {
      lastMaterial = &material;
      const GLuint texture = TextureFor(material);
      if (boundTexture != texture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundTexture = texture;
      }
      if (material.IsTransparent()) SetBlend(material.Blend());
      const int additive = material.IsTransparent() && material.Blend() == BlendMode::Additive ? 1 : 0;
      // The value last sent is kept with the program, as the uniform is. Its initial -1 matches
      // neither mode, so the first use sends it.
      if (p.additiveValue != additive) {
        p.additiveValue = additive;
        glUniform1i(p.additive, additive);
      }
    }
    if (!item.mesh) {
      // Ribbons and quads are already in world space and have no outside: both faces show.
      SetCull(false);
      // The dynamic VAO leaves the instance slots disabled, so these generic values are read
      // instead: identity matrices and the item's colour.
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttrib4fv(GlShaderLibrary::kModel + column, glm::value_ptr(glm::mat4(1.0f)[static_cast<int>(column)]));
      }
      for (GLuint column = 0; column < 3; ++column) {
        glVertexAttrib3fv(GlShaderLibrary::kNormalMatrix + column, glm::value_ptr(glm::mat3(1.0f)[static_cast<int>(column)]));
      }
      glVertexAttrib4fv(GlShaderLibrary::kInstanceColour, glm::value_ptr(item.colour));
      BindVao(dynamicVao);
      glDrawArrays(GL_TRIANGLES, static_cast<GLint>(item.firstVertex), static_cast<GLsizei>(item.vertexCount));
      continue;
    }
    SetCull(!material.DoubleSided());
    if (skinned) {
      // The range from firstBone, boneCount long, must lie within the pass's bones.
      glUniformMatrix4fv(p.bones, static_cast<GLsizei>(item.boneCount), GL_FALSE, glm::value_ptr(pass->bones[item.firstBone]));
    }
    // Upload may bind the mesh's vertex buffer, so it comes before PointInstances, which needs the
    // instance buffer bound.
    GpuMesh& gpu = Upload(*item.mesh);
    BindVao(gpu.vao);
    PointInstances(run.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(run.count));
  }
}

void GlRenderer::State::Sweep() {
  std::erase_if(meshes, [](const auto& entry) {
    const GpuMesh& gpu = entry.second;
    if (!gpu.owner.expired()) return false;
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vbo);
    glDeleteBuffers(1, &gpu.ibo);
    return true;
  });
  std::erase_if(textures, [this](const auto& entry) {
    if (!entry.second.owner.expired()) return false;
    // GL may hand the freed name to a new texture, which would then wrongly pass as already bound.
    if (boundTexture == entry.second.id) boundTexture = 0;
    glDeleteTextures(1, &entry.second.id);
    return true;
  });
}

void GlRenderer::Render(const RenderFrame& frame) {
  State& s = *state_;
  const glm::ivec2 drawable = window_.DrawableSize();
  if (drawable.x <= 0 || drawable.y <= 0) return;  // minimised
  s.ResizeTargets(drawable);
  s.frame = &frame;
  // The overlay or other GL code may have changed any of this since the last frame, so everything
  // counts as unknown.
  s.program = nullptr;
  s.cullFace = -1;
  s.blendMode = -1;
  s.boundTexture = 0;
  s.boundVao = 0;
  s.boundArrayBuffer = 0;
  // Samplers read unit 0, so texture bindings have to go there.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);

  glBindFramebuffer(GL_FRAMEBUFFER, s.drawFbo);
  // A scissor left on would limit the clear below, just as a closed depth mask would stop it
  // clearing depth.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawable.x, drawable.y);
  const glm::vec4 clear = frame.settings.skyHorizon;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glCullFace(GL_BACK);
  glFrontFace(GL_CCW);
  glDepthFunc(GL_LEQUAL);

  // Converts window units to pixels: an 800x600 window with a 1600x1200 drawable gives 2. The
  // lower bound of 1 avoids dividing by zero.
  const glm::vec2 scale = glm::vec2(drawable) / glm::max(glm::vec2(frame.windowSize), glm::vec2(1.0f));
  for (size_t i = 0; i < frame.passCount; ++i) {
    const CameraPass& pass = frame.passes[i];
    s.pass = &pass;
    ++s.passStamp;
    s.viewProjection = pass.projection * pass.view;
    // The pass rectangle counts from the top and GL from the bottom. With that scale of 2, y 0 and
    // height 300 give 1200 - 600 = 600, the upper half.
    const glm::ivec4 rect(glm::round(pass.pixelRect.x * scale.x),
                          glm::round(static_cast<float>(drawable.y) - (pass.pixelRect.y + pass.pixelRect.w) * scale.y),
                          glm::round(pass.pixelRect.z * scale.x), glm::round(pass.pixelRect.w * scale.y));
    glViewport(rect.x, rect.y, rect.z, rect.w);
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport, so the scissor confines the depth clear to this camera's
    // rectangle. Clearing depth lets a later camera draw over an earlier one.
    glScissor(rect.x, rect.y, rect.z, rect.w);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    s.DrawSky(frame.settings);
    s.instances.clear();
    s.GatherRuns(pass.opaque, s.runs[0]);
    s.GatherRuns(pass.shadows, s.runs[1]);
    s.GatherRuns(pass.transparent, s.runs[2]);
    // Waits until all three lists are gathered, because their runs index the one shared array.
    s.UploadStream(s.instanceVbo, s.instanceBytes, s.instances.data(), s.instances.size() * sizeof(InstanceData));
    s.UploadStream(s.dynamicVbo, s.dynamicBytes, pass.vertices.data(), pass.vertices.size() * sizeof(DynamicVertex));

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    s.DrawRuns(s.runs[0]);

    // Shadows and transparent items are still tested against opaque depth but do not write it, so
    // they cannot hide one another.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls shadows slightly towards the viewer, so they do not flicker against the surface they
    // lie on.
    glPolygonOffset(-1.0f, -1.0f);
    s.DrawRuns(s.runs[1]);
    glDisable(GL_POLYGON_OFFSET_FILL);
    s.DrawRuns(s.runs[2]);
    glDisable(GL_BLEND);
  }
  // The scissor would also clip the overlay and the blits below.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
  // Drawn before the resolve, so the overlay is part of what ReadPixels returns.
  if (overlay_) {
    glViewport(0, 0, drawable.x, drawable.y);
    overlay_();  // the state it leaves is reset at the next frame's start
  }

  // Resolves the samples at equal size first, leaving a single-sample picture for both the window
  // copy and ReadPixels.
  if (s.resolveFbo != s.drawFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.resolveFbo);
    glBlitFramebuffer(0, 0, drawable.x, drawable.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  // A hidden window skips just this copy; the picture can still be read back. Swapping buffers is
  // not done here.
  if (window_.Visible()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, drawable.x, drawable.y, 0, 0, drawable.x, drawable.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  s.hasFrame = true;
  s.frame = nullptr;
  s.pass = nullptr;
  // Counts rendered frames, so minimised ones do not bring the sweep closer.
  if (++s.frames % kSweepFrames == 0) s.Sweep();
}

// Returns the last rendered picture as RGBA bytes, top row first, or false if there is none since
// the targets were last rebuilt.
bool GlRenderer::ReadPixels(Image& image) {
  State& s = *state_;
  if (!s.hasFrame) return false;
  image.size = s.targetSize;
  image.rgba.resize(static_cast<size_t>(image.size.x) * static_cast<size_t>(image.size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, s.resolveFbo);
  // Rows are a multiple of 4 bytes long, so this alignment adds no padding and the buffer size
  // above is exact.
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, image.size.x, image.size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL counts rows from the bottom.
  const size_t row = static_cast<size_t>(image.size.x) * 4;
  // Swaps rows from both ends inwards: with height 5, rows 0 and 4, then 1 and 3, while the middle
  // row stays.
  for (int y = 0; y < image.size.y / 2; ++y) {
    std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y + 1)),
                     image.rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(image.size.y - 1 - y)));
  }
  return true;
}

void GlRenderer::Finish() { glFinish(); }

std::string GlRenderer::CheckShader(std::string_view name, ShaderVariant variant) {
  // Forgets the bound program, so the next Use binds its own again whatever the check leaves
  // current.
  state_->program = nullptr;
  return state_->shaders.Check(name, variant);
}

}  // namespace engine
