#pragma once
// The slicer of one character: how many cuts it takes before it reports
// its death, the least time between two cuts, and its blood. The kit calls
// it for every cut of a Sliceable below it (or one naming it); the game
// listens to OnDeath and OnBleed and wires its own effects. Cut pieces
// draw their caps with CapMaterial, lit in the blood colour.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slicing/kit/skinned_figure.h"
#include "engine/slicing/slice_mesh.h"

namespace engine {

inline constexpr glm::vec4 kDefaultBloodColour{0.6f, 0.0f, 0.0f, 1.0f};

struct BloodSpill {
  glm::vec3 point{0.0f};   // world space, metres: on the cut plane
  glm::vec3 normal{0.0f};  // the plane's unit normal, world space
  glm::vec4 colour{1.0f};  // the character's blood, RGBA 0..1
};

class Slicer final : public Component {
  ENGINE_TYPE(Slicer)
 public:
  // Raised once, on the cut that reaches AllowedCuts.
  Event<Slicer&> OnDeath;
  // Raised on every cut.
  Event<const BloodSpill&> OnBleed;

  int AllowedCuts() const { return allowedCuts_; }  // >= 1
  void SetAllowedCuts(int cuts);
  float MinimumDelay() const { return minimumDelay_; }  // seconds of scaled time between two cuts
  void SetMinimumDelay(float seconds);
  glm::vec4 BloodColour() const { return bloodColour_; }
  void SetBloodColour(glm::vec4 colour) { bloodColour_ = colour; }
  // Made on first use and again after the colour changes, so pieces already
  // cut keep theirs.
  const std::shared_ptr<Material>& CapMaterial();

  int CutCount() const { return cutCount_; }
  bool IsDead() const { return cutCount_ >= allowedCuts_; }
  // Whether a cut may happen now: the minimum delay has passed since the last.
  bool CanCut() const;
  // Counts a cut made at `point` across `normal` (world space).
  void RecordCut(glm::vec3 point, glm::vec3 normal);

  // What the character's body parts share to cut its figure: the figure
  // taken from the renderer once (again when its mesh changes), and the mesh
  // each cut bakes the pose into.
  std::shared_ptr<const SkinnedFigure> FigureOf(const SkinnedMeshRenderer& renderer);
  SliceMesh& PoseScratch() { return pose_; }

  void Reflect(FieldVisitor& v) override;

 private:
  int allowedCuts_ = 1;
  float minimumDelay_ = 0.1f;
  glm::vec4 bloodColour_ = kDefaultBloodColour;
  int cutCount_ = 0;
  double lastCutTime_ = 0.0;  // scaled seconds since start
  std::shared_ptr<Material> capMaterial_;
  std::shared_ptr<const SkinnedFigure> figure_;
  Ref<const SkinnedMeshRenderer> figureRenderer_;  // what figure_ was taken from
  std::shared_ptr<const Mesh> figureMesh_;
  SliceMesh pose_;
};

}  // namespace engine
