#pragma once
// ParticleDrawing: hands every live emitter's particles to the renderer as quads,
// in the drawing phase. Registered with AddSystem before the renderer, so the
// quads are in when it draws; both are the current engine's services, looked up
// each frame, so a test may swap the renderer. Particles stay free of the
// renderer; this bridge is the one place that knows both.
//
// Each emitter draws with a transparent unlit material made from its blend mode and
// texture (the soft round dot when it names none), shared by every emitter with the
// same pair. Texture paths are resource paths under the resources folder; one
// without an extension means a PNG.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/particle_settings.h"
#include "engine/render/material.h"
#include "engine/render/particle_quad.h"
#include "engine/scene/engine.h"

namespace engine {

class ParticleSystem;

class ParticleDrawing final : public EngineSystem {
 public:
  explicit ParticleDrawing(std::string resourcesFolder);

  void Draw() override;

  // The material an emitter draws with; the same object for the same blend mode and texture.
  std::shared_ptr<Material> MaterialFor(const ParticleSystem& emitter);

 private:
  std::string resourcesFolder_;
  std::map<std::pair<ParticleBlendMode, std::string>, std::shared_ptr<Material>> materials_;
  std::vector<ParticleQuad> quads_;  // reused each frame
};

}  // namespace engine
