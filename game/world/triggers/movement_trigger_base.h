#pragma once
// Carries the player along an authored spline (a jump or a slide): movement
// input off, automatic facing on, the body moved kinematically each physics
// step at a roughly steady speed along the curve, then everything back.
//  - The landing point is dropped onto the "Default" ground on the first
//    contact only; later trips reuse it.
//  - A contact while travelling is ignored.
#include <glm/glm.hpp>

#include "engine/scene/ref.h"
#include "world/triggers/trigger_base.h"

class Spline;

class MovementTriggerBase : public TriggerBase {
  ENGINE_TYPE(MovementTriggerBase)

 public:
  static constexpr float kGroundRayLength = 1000.0f;  // metres

  void Reflect(engine::FieldVisitor& v) override;

  void PlayerTrigger() override;

  bool IsMoving() const;
  float Progress() const { return _progress; }

 protected:
  void FixedUpdate() override;

  virtual void FinishMove();
  virtual void SetAnimation(bool isActive) = 0;

 private:
  void SetupMove();
  void StepMove(float deltaTime);
  void SnapLandingPoint();

  engine::Ref<Spline> _moveSpline;
  engine::Ref<Spline> _currentSpline;
  glm::vec3 _oldSplinePosition{0.0f};
  float _progress = 0.0f;
  float _correctionCoefficientSpeed = 0.0f;
};
