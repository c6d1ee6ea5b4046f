#pragma once
// engine::Renderer: draws the world once a frame, in the engine's drawing phase.
// The front end (here) finds the cameras, the light and the drawables, culls them
// against each camera's view and sorts them; a back-end (GL, or the null one for
// headless runs and tests) issues the draws. Registered by the host as an engine
// system and as a service (Renderer::Current()).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/image.h"
#include "engine/render/material.h"
#include "engine/render/particle_quad.h"
#include "engine/render/pass_builder.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/scene/engine.h"

namespace engine {

class Camera;
class Drawable;

class Renderer : public EngineSystem {
 public:
  ~Renderer() override = default;

  // The current engine's renderer service; null when none was set.
  static Renderer* Current();

  RenderSettings& Settings() { return settings_; }
  const RenderSettings& Settings() const { return settings_; }

  // Quads to draw this frame, facing each camera. Submit before the drawing phase
  // (in Update, LateUpdate or a system's Animate step); they are dropped after it.
  void SubmitQuads(std::span<const ParticleQuad> quads, std::shared_ptr<Material> material);

  void Draw() override;

  // The frame last drawn, as the back-end was given it. Its pointers are stale once
  // objects are destroyed; read it right after the frame.
  const RenderFrame& LastFrame() const { return frame_; }
  const FrameStats& LastFrameStats() const { return frame_.stats; }

  // The size the cameras map screen points to, window pixels.
  virtual glm::ivec2 WindowSize() const = 0;
  virtual bool DrawsPixels() const = 0;
  // The last frame's pixels; false when this back-end draws none or has drawn no frame yet.
  virtual bool ReadPixels(Image& image) = 0;
  // Writes the last frame as a PNG; false, with the reason, when it cannot.
  bool SaveScreenshot(const std::string& path, std::string& why);

 protected:
  virtual void Render(const RenderFrame& frame) = 0;

 private:
  struct QuadBatch {
    std::shared_ptr<Material> material;
    size_t first = 0;
    size_t count = 0;
    Bounds bounds;
  };

  void BuildPass(Camera& camera, CameraPass& pass);
  void CountStats(const CameraPass& pass);

  RenderSettings settings_;
  RenderFrame frame_;
  std::vector<ParticleQuad> quads_;
  std::vector<QuadBatch> quadBatches_;
  std::vector<Drawable*> drawables_;
  std::vector<Camera*> cameras_;
  PassBuilder builder_;
};

}  // namespace engine
