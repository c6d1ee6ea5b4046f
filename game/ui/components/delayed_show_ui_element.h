#pragma once
// An element that fades in (or out) after a delay, on real time: until the delay
// is over it stays see-through (or opaque) and takes no touches. With
// _isAutomaticControl it fades in on its own each time its screen shows.
#include "engine/scene/scene.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "ui/i_screen_component.h"

class DelayedShowUiElement : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(DelayedShowUiElement)

 public:
  void ShowElement(float delay);
  void HideElement(float delay);

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}
  void Show() override;
  void Hide() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  void ChangeVisibility(bool visible, float delay);
  engine::Routine FadeAfter(bool visible, float delay);
  void StopFade();

  bool _isAutomaticControl = true;
  float _delayToShowButton = 0.0f;     // real seconds
  float _durationToShowButton = 0.0f;  // real seconds
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::RoutineHandle _delayRoutine;
  engine::TweenHandle _showTweener;
};
