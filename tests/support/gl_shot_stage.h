#pragma once
// Pictures to look at, kept in the folder CUTLINE_RENDER_SHOTS names: a
// TestWorld drawn through the GL renderer into a hidden window, with a floor,
// a sun and a camera. Skipped (Skip() says why) without that folder or a GL
// context.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/render.h"
#include "engine/ui/gl_ui_renderer.h"
#include "support/test_world.h"

namespace testing_support {

class GlShotStage {
 public:
  // The interface is drawn over the scene when `withUi`.
  GlShotStage(TestWorld& world, glm::ivec2 size, bool withUi);
  ~GlShotStage();
  GlShotStage(const GlShotStage&) = delete;
  GlShotStage& operator=(const GlShotStage&) = delete;

  // Why no picture can be taken; empty when one can.
  const std::string& Skip() const { return skip_; }

  // A lit floor of `size` metres at the origin, and the sun.
  void AddFloorAndSun(glm::vec2 size);
  engine::Camera& AddCamera(glm::vec3 at, glm::vec3 eulerDegrees, float fieldOfView);
  // The last frame as FOLDER/name; false with the reason.
  bool Save(const std::string& name, std::string& why);

 private:
  TestWorld& world_;
  std::string folder_;
  std::string skip_;
  std::unique_ptr<engine::GlWindow> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::unique_ptr<engine::GlUiRenderer> ui_;
};

}  // namespace testing_support
