#pragma once
// Draws the interface's draw list with GL (the ES 3.0 subset, as WebGL2 has it)
// over whatever the frame holds: blended and scissored per batch; world-canvas
// batches go through their camera into its viewport, tested (not written) against
// the depth the scene left, which is the last camera's. Made and
// used on the thread with the GL context current; keeps one texture per UiTexture
// and uploads again when its revision moves on, freeing those whose source died.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/render/shader_source.h"
#include "engine/ui/ui_system.h"

namespace engine {

class GlUiRenderer final : public UiBackend {
 public:
  explicit GlUiRenderer(ShaderDialect dialect = ShaderDialect::Desktop330);
  ~GlUiRenderer() override;
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // False (after one error) when the program did not build; Render then draws nothing.
  bool Ready() const { return program_ != 0; }
  // Window pixels map onto the current viewport (the drawable, which may be larger).
  void Render(const UiDrawList& list, glm::ivec2 windowSize) override;

 private:
  struct Uploaded {
    unsigned int name = 0;
    uint32_t revision = 0;
    std::weak_ptr<const UiTexture> source;
  };
  unsigned int TextureFor(const std::shared_ptr<const UiTexture>& texture);

  unsigned int program_ = 0;
  unsigned int vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  size_t vertexCapacity_ = 0, indexCapacity_ = 0;  // bytes
  int toClipUniform_ = -1, alphaOnlyUniform_ = -1, textureUniform_ = -1;
  std::map<uint64_t, Uploaded> textures_;
};

}  // namespace engine
