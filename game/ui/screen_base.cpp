#include "ui/screen_base.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ScreenBase, engine::Component)

void ScreenBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("screenCanvas", screenCanvas);
  v.Field("raycaster", raycaster);
  v.Field("showObjectsSwitcher", showObjectsSwitcher);
}

void ScreenBase::Awake() { ResolveDefaults(); }

void ScreenBase::ResolveDefaults() {
  if (!screenCanvas) screenCanvas = GetSceneObject().GetComponent<engine::Canvas>();
  if (!raycaster) raycaster = GetSceneObject().GetComponent<engine::GraphicRaycaster>();
}

const std::string& ScreenBase::ScreenName() const { return Type().name; }

bool ScreenBase::IsActive() const {
  const engine::Canvas* canvas = screenCanvas.Get();
  return canvas && canvas->Enabled();
}

void ScreenBase::Create() {
  ResolveDefaults();
  screenComponents.clear();
  for (IScreenComponent* component : GetSceneObject().GetComponentsInChildren<IScreenComponent>()) {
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
  SwitchScreenActivity(true, showData && showData->ShouldShowWithAnimation);
  for (auto& component : screenComponents) {
    if (auto* screenComponent = dynamic_cast<IScreenComponent*>(component.Get())) screenComponent->Show();
  }
  OnShown.Invoke();
}

void ScreenBase::Hide(const ScreenBaseHideInfo* data) {
  if (!IsActive()) return;
  hideData = data ? *data : ScreenBaseHideInfo{};
  hideScreenCallback = [this] { SetVisible(false); };
  SwitchScreenActivity(false, data && data->ShouldHideWithAnimation);
  for (auto& component : screenComponents) {
    if (auto* screenComponent = dynamic_cast<IScreenComponent*>(component.Get())) screenComponent->Hide();
  }
  OnStartHide.Invoke();
}

void ScreenBase::SwitchScreenActivity(bool isActive, bool /*withAnimation*/) {
  if (engine::GraphicRaycaster* receiver = raycaster.Get()) receiver->SetEnabled(isActive);
  // No screen of the game plays a show or hide animation of its own yet, so a
  // hide ends here unless the subclass completes it itself.
  if (!isActive && !manualControlHideCallback) InvokeHideCallback();
}

void ScreenBase::InvokeHideCallback() {
  if (!hideScreenCallback) return;
  manualControlHideCallback = false;
  auto callback = std::move(hideScreenCallback);
  hideScreenCallback = nullptr;
  callback();
  OnHide.Invoke();
}

void ScreenBase::SetVisible(bool visible) {
  if (engine::Canvas* canvas = screenCanvas.Get()) canvas->SetEnabled(visible);
  showObjectsSwitcher.SwitchActivity(visible);
}
