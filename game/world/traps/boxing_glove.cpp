/*
 * Alternates rest and punch with two chained timers, the second started by the first. Both share
 * _delayHandle, so a single cancel from the level's teardown or from OnDestroy stops the cycle at
 * either stage.
 */
#include "world/traps/boxing_glove.h"

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(BoxingGlove, engine::Component)

void BoxingGlove::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_animator", _animator);
  v.Field("_delayBetweenPunches", _delayBetweenPunches);
  v.Field("_punchDuration", _punchDuration);
}

void BoxingGlove::Start() {
  _levelDisposal.Listen([this] { CancelPending(); }, this);
  StartCycle();
}

void BoxingGlove::OnDestroy() {
  _levelDisposal.Stop();
  CancelPending();
}

// With a rest of 2 s and a punch of 0.5 s, punches start 2.5 s apart.
void BoxingGlove::StartCycle() {
  CancelPending();
  _delayHandle = DelayManager::Instance().ExecuteInTime(
      _delayBetweenPunches,
      [this] {
        SetPunch(true);
        _delayHandle = DelayManager::Instance().ExecuteInTime(
            _punchDuration,
            [this] {
              // Cleared first, so that the cancel inside StartCycle does not try to stop the timer
              // that is running this callback.
              _delayHandle = {};
              SetPunch(false);
              StartCycle();
            },
            this);
      },
      this);
}

void BoxingGlove::SetPunch(bool isPunching) {
  _isPunching = isPunching;
  if (engine::Animator* animator = _animator.Get()) animator->SetBool(kPunchParameter, isPunching);
}

void BoxingGlove::CancelPending() {
  if (!_delayHandle) return;
  if (DelayManager* delays = DelayManager::ExistingInstance()) delays->StopExecuter(_delayHandle);
  _delayHandle = {};
}
