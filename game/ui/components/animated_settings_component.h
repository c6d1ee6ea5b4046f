#pragma once
// The settings panel: gear buttons unfold and fold a background (by its fill)
// and a row of toggles that scale in one after another. The toggles switch
// music and sound effects through the sound manager and vibration through the
// haptics service, each of which keeps its own switch across runs. The panel
// starts closed, folds on hide, and keeps its open state between shows.
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/ui_image.h"
#include "ui/components/switchable_ui_image.h"
#include "ui/i_screen_component.h"

class AnimatedSettingsComponent : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(AnimatedSettingsComponent)

 public:
  bool IsOpen() const { return _isOpen; }
  void SetIsOpen(bool isOpen);

  void Create() override;
  void Initialize(const ScreenBaseShowInfo* info) override;
  void Show() override;
  void Hide() override;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine Unfold(bool isOpen);
  static void ToggleHaptics();
  static bool IsHapticsEnabled();

  engine::Ref<engine::SceneObject> _buttonsRoot;
  std::vector<engine::Ref<SwitchableUiImage>> _settingsButtons;
  engine::Ref<SwitchableUiImage> _trackButton;
  engine::Ref<SwitchableUiImage> _sfxButton;
  engine::Ref<SwitchableUiImage> _hapticButton;
  std::vector<engine::Ref<SwitchableUiImage>> _animatedShowButtons;
  engine::Ref<engine::UiImage> _background;
  float _scalingDuration = 0.0f;          // seconds, scaled time
  float _delayBetweenShowButtons = 0.0f;  // seconds, scaled time
  engine::AnimationCurve _openCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  bool _isOpen = false;
  engine::RoutineHandle _closeHandle;
  engine::RoutineHandle _unfoldRoutine;
  std::vector<engine::TweenHandle> _tweens;  // of the running unfold
  bool _isCreated = false;
};
