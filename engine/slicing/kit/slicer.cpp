/*
 * Keeps one character's cut count and timing, and caches the blood material and figure that its
 * body parts share. A cutter asks CanCut first and calls RecordCut once the cut is made.
 */
#include "engine/slicing/kit/slicer.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/scene/engine.h"

namespace engine {

ENGINE_DEFINE_TYPE(Slicer, Component)

void Slicer::SetAllowedCuts(int cuts) { allowedCuts_ = std::max(cuts, 1); }
void Slicer::SetMinimumDelay(float seconds) { minimumDelay_ = std::max(seconds, 0.0f); }

// The first cut is never delayed, as there is no earlier one to measure from.
bool Slicer::CanCut() const {
  return cutCount_ == 0 || Engine::Current().GetTime().TimeSinceStart() - lastCutTime_ >= minimumDelay_;
}

void Slicer::RecordCut(glm::vec3 point, glm::vec3 normal) {
  lastCutTime_ = Engine::Current().GetTime().TimeSinceStart();
  ++cutCount_;
  OnBleed.Invoke(BloodSpill{point, normal, bloodColour_});
  // Tested for equality so it is raised once: with 3 allowed cuts, the third raises it and the
  // fourth does not.
  if (cutCount_ == allowedCuts_) OnDeath.Invoke(*this);
}

const std::shared_ptr<Material>& Slicer::CapMaterial() {
  if (!capMaterial_ || capMaterial_->Colour() != bloodColour_) capMaterial_ = Material::Lit(bloodColour_, "Blood");
  return capMaterial_;
}

std::shared_ptr<const SkinnedFigure> Slicer::FigureOf(const SkinnedMeshRenderer& renderer) {
  // Holding the mesh by shared pointer keeps it alive, so a new mesh cannot appear at the same
  // address and pass for the old one.
  if (!figure_ || figureRenderer_.Get() != &renderer || figureMesh_ != renderer.GetMesh()) {
    figure_ = engine::FigureOf(renderer);
    figureRenderer_ = &renderer;
    figureMesh_ = renderer.GetMesh();
  }
  return figure_;
}

void Slicer::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("allowedCuts", allowedCuts_);
  v.Field("minimumDelay", minimumDelay_);
  v.Field("bloodColour", bloodColour_);
}

}  // namespace engine
