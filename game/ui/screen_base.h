#pragma once
// A screen or popup of the game. Its canvas's enabled flag is its visibility;
// the screens manager makes one per class and drives Initialize, Show and Hide.
//
// States: Hidden (canvas off, no hide pending), Shown (canvas on), Hiding (canvas
// still on, a hide pending). Show acts only on a Hidden screen; Hide on a Shown or
// Hiding one.
//
// Animations: the screen's `animators` get the trigger "Show" or "Hide". An
// animated hide completes at the first state exit that a StateMachineCustomBehaviour
// of those animators reports (authored on the hide state). Without a playable
// animator a hide completes at once, unless ManualControlHideCallback is set: the
// subclass then completes it through InvokeHideCallback (after a fade of its own).
//
// OnShown, OnStartHide and OnHide are one-shot: each subscriber hears one firing.
// Subclasses extend Show and Hide by calling the base first.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/animation/state_machine_custom_behaviour.h"
#include "core/utils/scene_objects_switcher.h"
#include "engine/animation/animator.h"
#include "engine/core/event.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "ui/i_screen.h"
#include "ui/i_screen_component.h"

class ScreenBase : public engine::Component, public IScreen {
  ENGINE_TYPE(ScreenBase)

 public:
  engine::Event<> OnShown{engine::EventMode::OneShot};
  engine::Event<> OnStartHide{engine::EventMode::OneShot};
  engine::Event<> OnHide{engine::EventMode::OneShot};

  // The simple name of the runtime class ("MenuScreen"); it names the instance.
  const std::string& ScreenName() const;
  bool IsActive() const;
  // Ends a hide under way at once, so that the screen can be shown again now.
  void CompleteHide() { InvokeHideCallback(); }

  // Once, when the manager has made the screen: gathers the screen components.
  virtual void Create();
  void Initialize(const ScreenBaseShowInfo* data) override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  // The show info of the last Initialize (null when shown without one).
  const ScreenBaseShowInfo* ShowData() const { return showData.get(); }
  // Keeps the manager's copy alive for as long as the screen needs it.
  void SetShowData(std::shared_ptr<const ScreenBaseShowInfo> data) { showData = std::move(data); }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

  // Completes the pending hide, if any: the screen goes invisible and OnHide fires.
  void InvokeHideCallback();
  bool ManualControlHideCallback() const { return manualControlHideCallback; }
  void SetManualControlHideCallback(bool value) { manualControlHideCallback = value; }

  std::shared_ptr<const ScreenBaseShowInfo> showData;
  ScreenBaseHideInfo hideData;
  bool wasShowed = false;

 private:
  // An unset canvas or touch receiver is the one on the screen's own object.
  void ResolveDefaults();
  void SwitchScreenActivity(bool isActive, bool withAnimation);
  bool CanPlayAnimation() const;
  void OnHideAnimationExit();
  void StopListeningToHideAnimation();
  void SetVisible(bool visible);

  engine::Ref<engine::Canvas> screenCanvas;
  engine::Ref<engine::GraphicRaycaster> raycaster;
  std::vector<engine::Ref<engine::Animator>> animators;
  SceneObjectsSwitcher showObjectsSwitcher;
  // Owned by the animators, which keep their controllers for the screen's life.
  std::vector<StateMachineCustomBehaviour*> screenAnimatorBehaviours;
  int hidedAnimatorsCount = 0;
  std::function<void()> hideScreenCallback;
  std::vector<engine::Ref<engine::Component>> screenComponents;  // each an IScreenComponent
  bool manualControlHideCallback = false;
};
