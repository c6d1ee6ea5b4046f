#pragma once
// The player's side of slicing in the air: the character jumps up with the
// struck enemy in front of it while the air attack plays in slow time.
#include <vector>

#include "characters/player_object_switch_info.h"
#include "core/events/i_event_handler.h"
#include "core/i_full_inititable.h"
#include "core/time_change_info.h"
#include "engine/animation/animation_curve.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterBase;
class PlayerCharacter;

class CharacterSlicingInAirController : public engine::Component, public IEventHandler, public IFullInititable {
  ENGINE_TYPE(CharacterSlicingInAirController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  // Stops listening for both animation keys.
  void Dispose() override;

  // The player's sword struck a SlicingInAir enemy: block both, play the air
  // push and wait for the animation's keys.
  void StartSlicing(CharacterBase& slicingCharacter);

  CharacterBase* SlicingCharacter() const;
  // From the strike to the end of the air attack.
  bool IsSlicing() const { return _isSubscribed; }

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

 protected:
  // The bus holds no handler of a player that is gone.
  void OnDestroy() override;

 private:
  void OnAirPushStarted();
  void OnAirAttackEnded();
  void Unsubscribe();
  // The authored player, else the one on this object.
  PlayerCharacter* Player() const;

  engine::Ref<PlayerCharacter> _character;
  float _jumpHeight = 0.0f;              // metres
  float _sliceCharacterDistance = 0.0f;  // metres
  float _rootMoveDuration = 0.0f;        // seconds
  engine::AnimationCurve _rootMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  float _sliceCharacterMoveDuration = 0.0f;  // seconds
  engine::AnimationCurve _sliceCharacterMoveCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  TimeChangeInfo _slicingTimeScale;
  std::vector<PlayerObjectSwitchInfo> _slicingSwitchInfos;
  engine::Ref<CharacterBase> _slicingCharacter;
  bool _isSubscribed = false;
};
