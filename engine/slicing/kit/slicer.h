#pragma once
// The slicer of one character: how many cuts it takes before it reports
// its death, the least time between two cuts, and its blood. The kit calls
// it for every cut of a Sliceable below it (or one naming it); the game
// listens to OnDeath and OnBleed and wires its own effects.
#include "engine/core/event.h"
#include "engine/scene/component.h"

#include <glm/glm.hpp>

namespace engine {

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

  int CutCount() const { return cutCount_; }
  bool IsDead() const { return cutCount_ >= allowedCuts_; }
  // Whether a cut may happen now: the minimum delay has passed since the last.
  bool CanCut() const;
  // Counts a cut made at `point` across `normal` (world space).
  void RecordCut(glm::vec3 point, glm::vec3 normal);

  void Reflect(FieldVisitor& v) override;

 private:
  int allowedCuts_ = 1;
  float minimumDelay_ = 0.1f;
  glm::vec4 bloodColour_{0.6f, 0.0f, 0.0f, 1.0f};
  int cutCount_ = 0;
  double lastCutTime_ = 0.0;  // scaled seconds since start
};

}  // namespace engine
