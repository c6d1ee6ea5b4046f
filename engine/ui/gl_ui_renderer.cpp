/*
 * Draws the interface's batched triangles with OpenGL. The constructor builds the program and the
 * vertex layout; Render uploads the whole draw list, then walks its batches in order, switching
 * between window and world projection as they ask. TextureFor mirrors textures on the GPU by id
 * and uploads again when their revision changes. If the shader does not build, program_ stays 0
 * and Render draws nothing. Every method needs the GL context current, the destructor included.
 */
#include "engine/ui/gl_ui_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/ui/ui_shader_source.h"

namespace engine {

namespace {

// Returns 0 on failure, with the driver's log in "why" and the shader already deleted.
GLuint Compile(GLenum stage, const std::string& source, std::string& why) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    why = log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlUiRenderer::GlUiRenderer(ShaderDialect dialect) {
  const ShaderProgramSource source = UiShaderSource(dialect);
  std::string why;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, why);
  // Skipped when the vertex stage failed, so "why" keeps the first error.
  const GLuint fragment = vertex ? Compile(GL_FRAGMENT_SHADER, source.fragment, why) : 0;
  if (vertex && fragment) {
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute slots are bound here: ES 3.0 allows layout qualifiers, but the
    // shaders keep them for fragment outputs only.
    glBindAttribLocation(program_, 0, "a_position");
    glBindAttribLocation(program_, 1, "a_uv");
    glBindAttribLocation(program_, 2, "a_colour");
    // Attribute slots take effect at link time, so they have to be bound before this.
    glLinkProgram(program_);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
      char log[1024] = {};
      glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
      why = log;
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // The linked program keeps its attached shaders alive; they are freed along with it.
  if (vertex) glDeleteShader(vertex);
  if (fragment) glDeleteShader(fragment);
  if (!program_) {
    LogError("Interface shader did not build; the interface will not draw: " + why);
    return;
  }
  toClipUniform_ = glGetUniformLocation(program_, "u_toClip");
  alphaOnlyUniform_ = glGetUniformLocation(program_, "u_alphaOnly");
  textureUniform_ = glGetUniformLocation(program_, "u_texture");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  // Bound first because the vertex array records the index buffer binding and the attribute
  // pointers set below. Render relies on that and binds only the vertex array and the vertex
  // buffer.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised, so a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, colour)));
  glBindVertexArray(0);
}

GlUiRenderer::~GlUiRenderer() {
  for (auto& [id, uploaded] : textures_) glDeleteTextures(1, &uploaded.name);
  if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (program_) glDeleteProgram(program_);
}

// Leaves the texture bound to the active unit, which is what Render calls it for.
unsigned int GlUiRenderer::TextureFor(const std::shared_ptr<const UiTexture>& texture) {
  Uploaded& uploaded = textures_[texture->Id()];
  const bool alpha = texture->Format() == UiTextureFormat::Alpha8;
  const GLenum format = alpha ? GL_RED : GL_RGBA;
  const glm::ivec2 size = texture->Size();
  // By default GL expects rows padded to 4 bytes; a one-channel texture 5 pixels wide would then
  // be read 8 bytes to the row.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!uploaded.name) {
    glGenTextures(1, &uploaded.name);
    glBindTexture(GL_TEXTURE_2D, uploaded.name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, size.x, size.y, 0, format, GL_UNSIGNED_BYTE,
                 texture->Pixels().data());
    uploaded.revision = texture->Revision();
    uploaded.source = texture;
    return uploaded.name;
  }
  glBindTexture(GL_TEXTURE_2D, uploaded.name);
  if (uploaded.revision != texture->Revision()) {
    // Overwrites the storage made on first use, so a texture must keep its size and format for as
    // long as it keeps its id.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, format, GL_UNSIGNED_BYTE, texture->Pixels().data());
    uploaded.revision = texture->Revision();
  }
  return uploaded.name;
}

void GlUiRenderer::Render(const UiDrawList& list, glm::ivec2 windowSize) {
  // Comes before the early return so that textures whose owners are gone are freed even when
  // nothing is drawn. The cache does not keep its sources alive.
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.name);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
  if (!program_ || list.Empty() || windowSize.x <= 0 || windowSize.y <= 0) return;

  GLint viewport[4] = {0, 0, windowSize.x, windowSize.y};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Drawable pixels per window pixel: a viewport 1440 wide over a 720-wide window gives 2.
  const glm::vec2 toDrawable(static_cast<float>(viewport[2]) / static_cast<float>(windowSize.x),
                             static_cast<float>(viewport[3]) / static_cast<float>(windowSize.y));

  glBindVertexArray(vao_);
  const size_t vertexBytes = list.Vertices().size() * sizeof(UiVertex);
  const size_t indexBytes = list.Indices().size() * sizeof(uint32_t);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  if (vertexBytes > vertexCapacity_) {
    // Grows to at least double, so slowly growing lists seldom reallocate: from 1000 bytes, a need
    // of 1200 gives 2000 and a need of 5000 gives 5000. It does not shrink.
    vertexCapacity_ = std::max(vertexBytes, vertexCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.Vertices().data());
  if (indexBytes > indexCapacity_) {
    indexCapacity_ = std::max(indexBytes, indexCapacity_ * 2);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.Indices().data());

  // Window pixels (y down) to clip space.
  glm::mat4 screenToClip(1.0f);
  // In a 720-wide window x = 0, 360 and 720 become -1, 0 and 1. The negative y scale puts window
  // row 0 at +1, the top.
  screenToClip[0][0] = 2.0f / static_cast<float>(windowSize.x);
  screenToClip[1][1] = -2.0f / static_cast<float>(windowSize.y);
  screenToClip[3] = glm::vec4(-1.0f, 1.0f, 0.0f, 1.0f);

  // Uniform calls act on the program in use, so this has to precede them.
  glUseProgram(program_);
  glUniform1i(textureUniform_, 0);
  glActiveTexture(GL_TEXTURE0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  // Nothing here writes depth: world canvases are hidden by nearer scene objects, but among
  // themselves batches layer purely by draw order.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage accumulates in the target: 0.5 over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  std::optional<UiWorldView> view;
  // An empty view also stands for window space, so without this flag a leading window batch would
  // match it and draw with no projection set.
  bool first = true;
  for (const UiDrawBatch& batch : list.Batches()) {
    if (!batch.texture || batch.indexCount == 0) continue;
    if (first || batch.world != view) {
      first = false;
      view = batch.world;
      if (view) {
        const glm::vec4& r = view->viewport;
        // The view's rectangle is x, y, width, height from the window's top, while GL measures
        // from the bottom. At scale 1 in a 1280-high viewport, y 100 and height 300 start at row
        // 1280 - 400 = 880.
        glViewport(viewport[0] + static_cast<int>(std::lround(r.x * toDrawable.x)),
                   viewport[1] + viewport[3] - static_cast<int>(std::lround((r.y + r.w) * toDrawable.y)),
                   static_cast<int>(std::lround(r.z * toDrawable.x)), static_cast<int>(std::lround(r.w * toDrawable.y)));
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glUniformMatrix4fv(toClipUniform_, 1, GL_FALSE, glm::value_ptr(view->planeToClip));
      } else {
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glDisable(GL_DEPTH_TEST);
        glUniformMatrix4fv(toClipUniform_, 1, GL_FALSE, glm::value_ptr(screenToClip));
      }
    }
    // Scissor boxes are aligned to the window, which a tilted plane's rectangle need not be, so
    // only window batches use them.
    if (batch.clip.enabled && !view) {
      const UiRect& r = batch.clip.rect;
      // Rounded outwards so that partly covered edge pixels stay: at scale 1, 10.4 to 20.2 becomes
      // 10 to 21. The max calls below turn an inverted rectangle into an empty box, as GL rejects
      // negative sizes and would keep the previous one.
      const int x0 = static_cast<int>(std::floor(r.min.x * toDrawable.x));
      const int x1 = static_cast<int>(std::ceil(r.max.x * toDrawable.x));
      const int y0 = static_cast<int>(std::floor(r.min.y * toDrawable.y));
      const int y1 = static_cast<int>(std::ceil(r.max.y * toDrawable.y));
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom.
      glScissor(viewport[0] + x0, viewport[1] + viewport[3] - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    TextureFor(batch.texture);
    glUniform1f(alphaOnlyUniform_, batch.texture->Format() == UiTextureFormat::Alpha8 ? 1.0f : 0.0f);
    // The last argument is a byte offset into the bound index buffer: firstIndex 6 means byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
  }

  // These are fixed values, not the caller's earlier state: depth testing and face culling stay
  // off until turned on again. Depth writes must come back on, since a masked depth buffer is not
  // cleared either.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  glBindVertexArray(0);
}

}  // namespace engine
