/*
 * Drives a folding settings panel and binds its toggles to the sound manager and the haptics
 * service. Requests to open or close go through SetIsOpen, which records the state, cancels the
 * animation in progress and starts Unfold as a routine. Unfold fills the background, scales the
 * buttons and, on a fold, schedules the root to be switched off. The routine, its tweens and the
 * close timer are kept as members so that the next request can cancel them.
 */
#include "ui/components/animated_settings_component.h"

#include <cmath>

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/haptics.h"
#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_tweens.h"
#include "presentation/sound/sound_manager.h"

ENGINE_DEFINE_TYPE(AnimatedSettingsComponent, engine::Component)

namespace {
constexpr float kNoDelay = 1e-4f;
}  // namespace

void AnimatedSettingsComponent::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_buttonsRoot", _buttonsRoot);
  v.Field("_settingsButtons", _settingsButtons);
  v.Field("_trackButton", _trackButton);
  v.Field("_sfxButton", _sfxButton);
  v.Field("_hapticButton", _hapticButton);
  v.Field("_animatedShowButtons", _animatedShowButtons);
  v.Field("_background", _background);
  v.Field("_scalingDuration", _scalingDuration);
  v.Field("_delayBetweenShowButtons", _delayBetweenShowButtons);
  v.Field("_openCurve", _openCurve);
}

void AnimatedSettingsComponent::Create() {
  SetIsOpen(false);
  _isCreated = true;
}

void AnimatedSettingsComponent::Initialize(const ScreenBaseShowInfo* /*info*/) {
  if (SwitchableUiImage* track = _trackButton.Get()) {
    track->Initialize([] { SoundManager::Instance().SwitchTracksAvailability(); },
                      [] { return SoundManager::Instance().IsAudioEnabled(); });
  }
  if (SwitchableUiImage* sfx = _sfxButton.Get()) {
    sfx->Initialize([] { SoundManager::Instance().SwitchSfxAvailability(); },
                    [] { return SoundManager::Instance().IsSfxEnabled(); });
  }
  if (SwitchableUiImage* haptic = _hapticButton.Get()) haptic->Initialize(&ToggleHaptics, &IsHapticsEnabled);

  // The callbacks hold a checked reference instead of a bare this: once the panel is gone, a click
  // does nothing and the state reads as closed.
  const engine::Ref<AnimatedSettingsComponent> self(this);
  for (const engine::Ref<SwitchableUiImage>& ref : _settingsButtons) {
    SwitchableUiImage* button = ref.Get();
    if (button == nullptr) continue;
    button->Initialize(
        [self] {
          if (AnimatedSettingsComponent* panel = self.Get()) panel->SetIsOpen(!panel->IsOpen());
        },
        [self] {
          const AnimatedSettingsComponent* panel = self.Get();
          return panel != nullptr && panel->IsOpen();
        });
  }
}

// Applies the recorded state again, since a SetIsOpen call made while inactive stores the flag
// without animating.
void AnimatedSettingsComponent::Show() { SetIsOpen(_isOpen); }

void AnimatedSettingsComponent::Hide() { SetIsOpen(false); }

void AnimatedSettingsComponent::SetIsOpen(bool isOpen) {
  _isOpen = isOpen;
  if (!IsActiveAndEnabled()) return;
  // A fold that overtakes a staggered unfold must not see late buttons still scale in.
  StopRoutine(_unfoldRoutine);
  // Tweens already started do not end with the routine, so they are killed separately; otherwise
  // an old and a new tween would pull the same button to different scales.
  for (const engine::TweenHandle& tween : _tweens) tween.Kill();
  _tweens.clear();
  _unfoldRoutine = StartRoutine(Unfold(isOpen));
}

engine::Routine AnimatedSettingsComponent::Unfold(bool isOpen) {
  const glm::vec3 targetScale = isOpen ? glm::vec3(1.0f) : glm::vec3(0.0f);
  // Cancels the switch-off left by an earlier fold. With a duration of 0.3 seconds, a panel
  // reopened 0.1 seconds into its fold would otherwise vanish 0.2 seconds later.
  DelayManager::Instance().StopExecuter(_closeHandle);
  _closeHandle = {};
  // Until Create has set _isCreated the change takes no time, so the panel snaps to its state.
  const float duration = _isCreated ? _scalingDuration : 0.0f;
  // Only unfolding is staggered; a fold shrinks the buttons together. A delay of at most 0.0001
  // counts as none and skips the waits.
  const bool staggered = isOpen && _isCreated && std::abs(_delayBetweenShowButtons) > kNoDelay;

  // The root is switched on for a fold too, so that the shrinking can be seen before the timer
  // hides it.
  if (engine::SceneObject* root = _buttonsRoot.Get()) root->SetActive(true);
  if (engine::UiImage* background = _background.Get()) {
    _tweens.push_back(engine::TweenFill(*background, isOpen ? 1.0f : 0.0f, duration).SetEase(_openCurve));
  }
  if (!isOpen) {
    const engine::Ref<engine::SceneObject> root = _buttonsRoot;
    // The timer waits as long as the shrink lasts, and looks the root up again when it fires
    // because the root may be destroyed by then.
    _closeHandle = DelayManager::Instance().ExecuteInTime(
        duration,
        [root] {
          if (engine::SceneObject* object = root.Get()) object->SetActive(false);
        },
        this);
  }
  // Copied: a button list changed while the routine waits must not be walked mid-change.
  const std::vector<engine::Ref<SwitchableUiImage>> buttons = _animatedShowButtons;
  for (const engine::Ref<SwitchableUiImage>& ref : buttons) {
    if (SwitchableUiImage* button = ref.Get()) {
      _tweens.push_back(engine::TweenScale(button->GetTransform(), targetScale, duration).SetEase(_openCurve));
    }
    // The wait sits outside the null check, so an empty entry still takes up its slot: with a
    // delay of 0.1 the third entry starts about 0.2 seconds after the first.
    if (staggered) co_await engine::Seconds{_delayBetweenShowButtons};
  }
}

void AnimatedSettingsComponent::ToggleHaptics() {
  if (auto* haptics = engine::Engine::Current().GetService<engine::Haptics>()) haptics->SetEnabled(!haptics->Enabled());
}

bool AnimatedSettingsComponent::IsHapticsEnabled() {
  const auto* haptics = engine::Engine::Current().GetService<engine::Haptics>();
  // A missing service reads as switched off, matching ToggleHaptics, which then does nothing.
  return haptics != nullptr && haptics->Enabled();
}
