#pragma once
// engine::NullRenderer: the whole front end (culling, sorting, statistics) with no
// pixels, for headless runs and tests. LastFrame() shows what would have been drawn.
#include "engine/render/renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  explicit NullRenderer(glm::ivec2 windowSize = {720, 1280}) : windowSize_(windowSize) {}

  void SetWindowSize(glm::ivec2 size) { windowSize_ = size; }
  glm::ivec2 WindowSize() const override { return windowSize_; }
  bool DrawsPixels() const override { return false; }
  bool ReadPixels(Image&) override { return false; }
  int64_t FramesRendered() const { return frames_; }

 protected:
  void Render(const RenderFrame&) override { ++frames_; }

 private:
  glm::ivec2 windowSize_;
  int64_t frames_ = 0;
};

}  // namespace engine
