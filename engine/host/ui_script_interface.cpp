#include "engine/host/ui_script_interface.h"

#include <algorithm>
#include <array>

#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// The engine's concrete interface components: what every screen is built of, so
// none of them says what a button does.
bool IsPlainInterfaceComponent(const Component& component) {
  static const std::array plain{
      &RectTransform::StaticType(),     &Canvas::StaticType(),        &CanvasScaler::StaticType(),
      &GraphicRaycaster::StaticType(),  &CanvasGroup::StaticType(),   &UiImage::StaticType(),
      &Text::StaticType(),              &Mask::StaticType(),          &LayoutElement::StaticType(),
      &HorizontalLayoutGroup::StaticType(), &VerticalLayoutGroup::StaticType(), &GridLayoutGroup::StaticType(),
      &ContentSizeFitter::StaticType(), &ScrollRect::StaticType(),    &Button::StaticType(),
      &Toggle::StaticType(),            &Dropdown::StaticType(),      &InputField::StaticType()};
  return std::find(plain.begin(), plain.end(), &component.Type()) != plain.end();
}

}  // namespace

std::string UiScriptInterface::KindOf(const SceneObject& button) {
  for (const auto& component : button.Components()) {
    if (!IsPlainInterfaceComponent(*component)) return component->Type().name;
  }
  if (const Selectable* control = button.GetComponent<Selectable>()) return control->Type().name;
  return "";
}

ScriptInterface::TapTarget UiScriptInterface::FindTapTarget(std::string_view path) {
  const UiLookup lookup = ui_.Find(path);
  if (!lookup.object) return {std::nullopt, lookup.error};
  const SceneObject& object = *lookup.object;
  const std::string name = UiSystem::PathOf(object);
  if (!ui_.IsVisible(object)) return {std::nullopt, name + " is not visible"};
  if (const Selectable* control = object.GetComponent<Selectable>(); control && !control->IsInteractable()) {
    return {std::nullopt, name + " is not interactable"};
  }
  const std::optional<glm::vec2> centre = ui_.CenterOf(object);
  if (!ui_.IsInteractable(object)) {
    const SceneObject* cover = centre ? ui_.Raycast(*centre) : nullptr;
    return {std::nullopt, name + (cover ? " is covered by " + UiSystem::PathOf(*cover) : " does not take taps")};
  }
  return {centre, ""};
}

std::vector<ScriptInterface::Button> UiScriptInterface::VisibleButtons() {
  std::vector<Button> buttons;
  for (const UiButtonInfo& info : ui_.VisibleButtons()) buttons.push_back({info.path, KindOf(*info.object), info.center});
  return buttons;
}

}  // namespace engine
