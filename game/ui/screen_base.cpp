/*
 * Runs a screen's life around its canvas flag. Create gathers the animator behaviours and child
 * elements that the later steps loop over. Show turns the canvas on; Hide stores a callback that
 * turns it off, and SwitchScreenActivity decides whether that runs now, at an animation's end or
 * when a subclass asks. Each of these ways ends in InvokeHideCallback, which uses the callback up.
 */
#include "ui/screen_base.h"

#include <algorithm>
#include <string_view>

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ScreenBase, engine::Component)

namespace {

constexpr std::string_view ShowKey = "Show";
constexpr std::string_view HideKey = "Hide";

}  // namespace

void ScreenBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("screenCanvas", screenCanvas);
  v.Field("raycaster", raycaster);
  v.Field("animators", animators);
  v.Field("showObjectsSwitcher", showObjectsSwitcher);
}

void ScreenBase::Awake() { ResolveDefaults(); }

void ScreenBase::ResolveDefaults() {
  if (!screenCanvas) screenCanvas = GetSceneObject().GetComponent<engine::Canvas>();
  if (!raycaster) raycaster = GetSceneObject().GetComponent<engine::GraphicRaycaster>();
}

const std::string& ScreenBase::ScreenName() const { return Type().name; }

// Without a canvas the screen never counts as active, so Hide returns at once and Show is never
// skipped.
bool ScreenBase::IsActive() const {
  const engine::Canvas* canvas = screenCanvas.Get();
  return canvas && canvas->Enabled();
}

void ScreenBase::Create() {
  // Repeated here so that the canvas is known even if Awake has not run yet; references already
  // set are kept.
  ResolveDefaults();
  screenAnimatorBehaviours.clear();
  for (auto& animator : animators) {
    if (engine::Animator* machine = animator.Get()) {
      for (StateMachineCustomBehaviour* behaviour : machine->GetBehaviours<StateMachineCustomBehaviour>()) {
        screenAnimatorBehaviours.push_back(behaviour);
      }
    }
  }
  screenComponents.clear();
  for (IScreenComponent* component : GetSceneObject().GetComponentsInChildren<IScreenComponent>()) {
    // The list holds component references, so the interface pointer is cast across; an element
    // that is not an engine::Component is left out.
    if (auto* asComponent = dynamic_cast<engine::Component*>(component)) screenComponents.emplace_back(asComponent);
  }
  for (auto& component : screenComponents) {
    if (auto* screenComponent = dynamic_cast<IScreenComponent*>(component.Get())) screenComponent->Create();
  }
}

void ScreenBase::Initialize(const ScreenBaseShowInfo* data) {
  // The manager hands over its own copy through SetShowData; a direct caller's
  // info is only borrowed for this call.
  if (data != showData.get()) showData = data ? data->Clone() : nullptr;
  for (auto& component : screenComponents) {
    if (auto* screenComponent = dynamic_cast<IScreenComponent*>(component.Get())) screenComponent->Initialize(data);
  }
}

void ScreenBase::Show() {
  if (IsActive()) return;
  wasShowed = true;
  SetVisible(true);
  // Without show info the screen appears unanimated, although a default ScreenBaseShowInfo asks
  // for animation.
  SwitchScreenActivity(true, showData && showData->ShouldShowWithAnimation);
  for (auto& component : screenComponents) {
    if (auto* screenComponent = dynamic_cast<IScreenComponent*>(component.Get())) screenComponent->Show();
  }
  OnShown.Invoke();
}

void ScreenBase::Hide(const ScreenBaseHideInfo* data) {
  if (!IsActive()) return;
  hideData = data ? *data : ScreenBaseHideInfo{};
  // Must be stored before SwitchScreenActivity, which may complete the hide at once and does
  // nothing without a callback.
  hideScreenCallback = [this] { SetVisible(false); };
  // Null data hides without animation, even though the default just stored in hideData has that
  // flag true.
  SwitchScreenActivity(false, data && data->ShouldHideWithAnimation);
  // If the hide completed at once, the canvas is already off and OnHide has fired when these calls
  // run.
  for (auto& component : screenComponents) {
    if (auto* screenComponent = dynamic_cast<IScreenComponent*>(component.Get())) screenComponent->Hide();
  }
  OnStartHide.Invoke();
}

void ScreenBase::SwitchScreenActivity(bool isActive, bool withAnimation) {
  if (engine::GraphicRaycaster* receiver = raycaster.Get()) receiver->SetEnabled(isActive);
  // Tested before manual control, so a hide animation that plays completes the hide at its state
  // exit even when manual control is set.
  if (withAnimation && CanPlayAnimation()) {
    if (!isActive) {
      hidedAnimatorsCount = 0;
      StopListeningToHideAnimation();
      for (StateMachineCustomBehaviour* behaviour : screenAnimatorBehaviours) {
        behaviour->OnStateExitEvent.Add(this, &ScreenBase::OnHideAnimationExit);
      }
    }
    for (auto& animator : animators) {
      if (engine::Animator* machine = animator.Get()) machine->SetTrigger(isActive ? ShowKey : HideKey);
    }
    return;
  }
  if (!isActive && !manualControlHideCallback) InvokeHideCallback();
}

bool ScreenBase::CanPlayAnimation() const {
  // With no behaviour to report a state exit, an animated hide would stay pending; a show has to
  // meet the same condition.
  if (screenAnimatorBehaviours.empty()) return false;
  return std::any_of(animators.begin(), animators.end(), [](const engine::Ref<engine::Animator>& animator) {
    const engine::Animator* machine = animator.Get();
    return machine && machine->Enabled() && machine->GetSceneObject().ActiveInHierarchy();
  });
}

// The first hide animation to end completes the hide; the others are not waited for.
void ScreenBase::OnHideAnimationExit() {
  ++hidedAnimatorsCount;
  InvokeHideCallback();
}

void ScreenBase::StopListeningToHideAnimation() {
  for (StateMachineCustomBehaviour* behaviour : screenAnimatorBehaviours) behaviour->OnStateExitEvent.RemoveAll(this);
}

void ScreenBase::InvokeHideCallback() {
  // A hide completed another way must not be completed again by its animation's end.
  StopListeningToHideAnimation();
  if (!hideScreenCallback) return;
  // Manual control lasts for one completed hide, so a subclass sets it again for the next.
  manualControlHideCallback = false;
  // The member is emptied before the call, so a nested InvokeHideCallback returns early. The
  // explicit null is needed because a moved-from std::function has an unspecified state.
  auto callback = std::move(hideScreenCallback);
  hideScreenCallback = nullptr;
  callback();
  // Fires after the callback, so subscribers find the screen inactive and can show it again
  // straight away.
  OnHide.Invoke();
}

void ScreenBase::SetVisible(bool visible) {
  if (engine::Canvas* canvas = screenCanvas.Get()) canvas->SetEnabled(visible);
  showObjectsSwitcher.SwitchActivity(visible);
}
