#pragma once
// A boxing glove that punches on a fixed rhythm: _delayBetweenPunches of rest,
// then the animation's "Punch" for _punchDuration, over and over until the
// level is torn down. The punch's motion and what it hits are authored in the
// animation and the glove's colliders.
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "world/traps/level_disposal_listener.h"

class BoxingGlove : public engine::Component {
  ENGINE_TYPE(BoxingGlove)

 public:
  static constexpr const char* kPunchParameter = "Punch";

  void Reflect(engine::FieldVisitor& v) override;

  bool IsPunching() const { return _isPunching; }
  bool IsCycling() const { return static_cast<bool>(_delayHandle); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void StartCycle();
  void SetPunch(bool isPunching);
  void CancelPending();

  engine::Ref<engine::Animator> _animator;
  float _delayBetweenPunches = 0.0f;
  float _punchDuration = 0.0f;
  engine::RoutineHandle _delayHandle;
  bool _isPunching = false;
  LevelDisposalListener _levelDisposal;
};
