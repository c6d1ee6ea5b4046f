#pragma once
// The two-layer bar above a character: on a change one bar jumps to the new
// fill and the other follows after a short unscaled pause (the falling bar on
// damage, the current bar on healing).
#include <functional>
#include <vector>

#include "engine/time/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_image.h"

class CharacterHealthBar : public engine::Component {
  ENGINE_TYPE(CharacterHealthBar)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void RefreshHealth(float newValue, bool isAnimate, std::function<void()> callback);

  float StartHealth() const { return _startHealth; }
  void SetStartHealth(float startHealth) { _startHealth = startHealth; }

 private:
  void StopPending();

  engine::Ref<engine::UiImage> _currentHealthBar;
  engine::Ref<engine::UiImage> _fallingHealthBar;
  float _changeFillTime = 0.3f;   // seconds
  float _changeFillDelay = 0.3f;  // seconds, unscaled
  engine::RoutineHandle _delayHandle;
  std::vector<engine::TweenHandle> _startedTweeners;
  float _startHealth = 1.0f;
};
