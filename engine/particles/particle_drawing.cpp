/*
 * Turns the particles of each live emitter into a batch of quads. Draw walks the emitters of the
 * current ParticleWorld, gathers their four parallel spans into one scratch vector and submits it
 * with the material that MaterialFor finds or builds. Nothing here removes a cached material, so
 * each pair of blend mode and texture path is built once.
 */
#include "engine/particles/particle_drawing.h"

#include <filesystem>

#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

ParticleDrawing::ParticleDrawing(std::string resourcesFolder) : resourcesFolder_(std::move(resourcesFolder)) {}

std::shared_ptr<Material> ParticleDrawing::MaterialFor(const ParticleSystem& emitter) {
  auto key = std::make_pair(emitter.BlendMode(), emitter.TexturePath());
  // For a new key, operator[] inserts an empty pointer, and the reference lets the code below fill
  // that cache slot in place.
  std::shared_ptr<Material>& material = materials_[key];
  if (material) return material;
  const BlendMode blend = key.first == ParticleBlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
  material = Material::Transparent(glm::vec4(1.0f), blend, Material::kUnlit, "Particles");
  if (key.second.empty()) {
    material->SetTexture(Texture::SoftDisc());
  } else {
    std::filesystem::path file = std::filesystem::path(resourcesFolder_) / key.second;
    if (!file.has_extension()) file += ".png";
    material->SetTexture(Texture::Load(file.string()));  // reports a missing file once, then draws magenta
  }
  return material;
}

void ParticleDrawing::Draw() {
  const ParticleWorld* particles = ParticleWorld::Current();
  Renderer* renderer = Renderer::Current();
  // With either service absent the frame's particles go undrawn.
  if (!particles || !renderer) return;
  particles->ForEachLiveEmitter([&](const ParticleSystem& emitter) {
    const auto positions = emitter.Positions();
    const auto sizes = emitter.Sizes();
    const auto colours = emitter.Colors();
    const auto rotations = emitter.Rotations();
    quads_.resize(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) quads_[i] = {positions[i], sizes[i], colours[i], rotations[i]};
    renderer->SubmitQuads(quads_, MaterialFor(emitter));
  });
}

}  // namespace engine
