#pragma once
// engine::GlRenderer: the GL back-end, written to GLES 3.0 as WebGL2 exposes it and
// run on desktop GL 3.3 core through libepoxy. It draws into its own framebuffer
// (multisampled when asked), so the last frame can always be read back, and copies
// that to the window when the window is visible. No GL type shows here.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/gl/gl_window.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_source.h"

namespace engine {

struct GlRendererOptions {
  std::string shaderFolder;  // holds Lit.frag, Mesh.vert, ...
  int samples = 4;           // multisampling; 1 for none, capped by the driver
};

class GlRenderer final : public Renderer {
 public:
  // The window's context must be current and stay so while the renderer lives.
  GlRenderer(GlWindow& window, GlRendererOptions options);
  ~GlRenderer() override;

  glm::ivec2 WindowSize() const override { return window_.WindowSize(); }
  bool DrawsPixels() const override { return true; }
  // Framebuffer pixels, rows from the top; false before the first frame.
  bool ReadPixels(Image& image) override;
  // Blocks until the GPU is done with everything sent so far.
  void Finish();

  // Drawn into each frame after the scene, before it is resolved, shown or read
  // back, with the whole framebuffer as the viewport: the interface goes here so
  // screenshots hold it too.
  void SetOverlay(std::function<void()> overlay) { overlay_ = std::move(overlay); }

  // Builds one of the folder's programs afresh: empty when it compiles and links, else why not.
  std::string CheckShader(std::string_view name, ShaderVariant variant);

 protected:
  void Render(const RenderFrame& frame) override;

 private:
  struct State;

  GlWindow& window_;
  std::unique_ptr<State> state_;
  std::function<void()> overlay_;
};

}  // namespace engine
