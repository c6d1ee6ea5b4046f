/*
 * Declares a component driven from outside: Initialize comes first with the card type, then
 * SetText for each count and Shake for a refusal. The fields up to the bounce curve are authored
 * and read through Reflect, while the last three are runtime state that Reflect leaves out.
 */
#pragma once
// One kind of key card in the head-up display: its picture and "picked/in the
// level" count, a bounce on each pickup and a shake when a door refuses the player.
#include <memory>
#include <string>

#include "core/events/i_event_handler.h"
#include "engine/animation/animation_curve.h"
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "levels/key_card_info.h"
#include "levels/key_cards_settings.h"
#include "levels/level_base.h"

class KeyCardUiElement : public engine::Component, public IEventHandler {
  ENGINE_TYPE(KeyCardUiElement)

 public:
  // The animator's machine has to use this same trigger name for the shake to play.
  static constexpr const char* kShakeTrigger = "Shake";

  void Initialize(KeyCardType type);
  void SetText(const LevelBase::KeyCardsCount& count);
  void Shake();
  bool IsShaking() const { return _isShaking; }
  bool IsBouncing() const { return _scaleTargetTween.IsRunning(); }
  // A default KeyCardInfo until Initialize has run.
  const KeyCardInfo& CurrentInfo() const { return _currentInfo; }

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void OnDestroy() override;

 private:
  void Bounce();

  engine::Ref<engine::UiImage> _cardImage;
  engine::Ref<engine::Text> _cardCountText;
  std::string _cardTextFormat = "{0}/{1}";
  std::shared_ptr<KeyCardsSettings> _keyCardsSettings;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::SceneObject> _targetBouncePoint;
  float _bounceScaleValue = 1.3f;
  float _bounceDuration = 0.3f;  // seconds
  engine::AnimationCurve _bounceCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);

  KeyCardInfo _currentInfo;
  // Also records that the element is subscribed to the shake's end event; change the two together.
  bool _isShaking = false;
  // Cleared when the bounce completes; Bounce starts a new tween only when this one is not
  // running.
  engine::TweenHandle _scaleTargetTween;
};
