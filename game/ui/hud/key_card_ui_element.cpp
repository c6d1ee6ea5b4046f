/*
 * Fills in one card's picture and count and runs its two effects. Initialize looks up the card's
 * info, SetText writes the count and may bounce the card, and Shake sets an animator trigger and
 * then waits on the events bus for the shake's end. _isShaking mirrors that bus subscription, so
 * OnDestroy knows whether there is one to drop.
 */
#include "ui/hud/key_card_ui_element.h"

#include "core/events/event_keys.h"
#include "core/events/events_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/tween/transform_tweens.h"
#include "ui/text_format.h"

ENGINE_DEFINE_TYPE(KeyCardUiElement, engine::Component)

void KeyCardUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_cardImage", _cardImage);
  v.Field("_cardCountText", _cardCountText);
  v.Field("_cardTextFormat", _cardTextFormat);
  v.Field("_keyCardsSettings", _keyCardsSettings);
  v.Field("_animator", _animator);
  v.Field("_targetBouncePoint", _targetBouncePoint);
  v.Field("_bounceScaleValue", _bounceScaleValue);
  v.Field("_bounceDuration", _bounceDuration);
  v.Field("_bounceCurve", _bounceCurve);
}

void KeyCardUiElement::Initialize(KeyCardType type) {
  if (!_keyCardsSettings) engine::LogWarning("KeyCardUiElement on '" + GetSceneObject().Name() + "' has no key cards settings");
  // Without settings the info is a default one. An empty CardSprite leaves the picture as it was.
  _currentInfo = _keyCardsSettings ? _keyCardsSettings->GetKeyCardInfo(type) : KeyCardInfo{};
  if (engine::UiImage* image = _cardImage.Get(); image && !_currentInfo.CardSprite.empty()) {
    image->SetSprite(_currentInfo.CardSprite);
  }
}

void KeyCardUiElement::SetText(const LevelBase::KeyCardsCount& count) {
  // A zero count is written without a bounce, so a card with none picked appears still.
  if (count.Item1() > 0) Bounce();
  if (engine::Text* label = _cardCountText.Get()) {
    // With the default format, counts of 1 and 3 give "1/3".
    label->SetText(FormatText(_cardTextFormat, {std::to_string(count.Item1()), std::to_string(count.Item2())}));
  }
}

void KeyCardUiElement::Bounce() {
  // A running bounce is left to finish, so two tweens do not drive the same scale at once.
  if (_scaleTargetTween.IsRunning()) return;
  engine::SceneObject* point = _targetBouncePoint.Get();
  if (!point) return;
  _scaleTargetTween = engine::TweenScale(point->GetTransform(), _bounceScaleValue, _bounceDuration)
                          .SetEase(_bounceCurve)
                          .SetTarget(*point)
                          .OnComplete([this] { _scaleTargetTween = {}; });
}

void KeyCardUiElement::Shake() {
  // A further Shake during the wait sets the trigger again but does not subscribe twice.
  if (!_isShaking) EventsManager::Instance().Subscribe(EventKeys::GameCardShakeEnded, this, false);
  _isShaking = true;
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kShakeTrigger);
}

void KeyCardUiElement::OnEvent(const std::string& eventKey, const std::vector<std::any>& /*pars*/) {
  if (eventKey != EventKeys::GameCardShakeEnded) return;
  _isShaking = false;
  EventsManager::Instance().Unsubscribe(EventKeys::GameCardShakeEnded, this);
}

void KeyCardUiElement::OnDestroy() {
  // The tween's completion callback captures this component, so the tween must not outlive it.
  _scaleTargetTween.Kill();
  if (!_isShaking) return;
  _isShaking = false;
  EventsManager::Instance().Unsubscribe(EventKeys::GameCardShakeEnded, this);
}
