/*
 * Answers the script's questions about the live interface: whether and where a path can be tapped,
 * and which buttons are visible. FindTapTarget() runs a chain of checks and returns the reason for
 * the first that fails. VisibleButtons() describes a button from two directions: KindOf() looks at
 * the components on the button itself, while FieldOf() climbs its parents and uses a
 * ReferenceFinder to see which component field refers to it.
 */
#include "engine/host/ui_script_interface.h"

#include <algorithm>
#include <array>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

// The engine's concrete interface components: what every screen is built of, so
// none of them says what a button does.
bool IsPlainInterfaceComponent(const Component& component) {
  // Types are compared by address, not by ancestry, so a component type derived from one of these
  // does not count as plain and can name a button's kind.
  static const std::array plain{
      &RectTransform::StaticType(),     &Canvas::StaticType(),        &CanvasScaler::StaticType(),
      &GraphicRaycaster::StaticType(),  &CanvasGroup::StaticType(),   &UiImage::StaticType(),
      &Text::StaticType(),              &Mask::StaticType(),          &LayoutElement::StaticType(),
      &HorizontalLayoutGroup::StaticType(), &VerticalLayoutGroup::StaticType(), &GridLayoutGroup::StaticType(),
      &ContentSizeFitter::StaticType(), &ScrollRect::StaticType(),    &Button::StaticType(),
      &Toggle::StaticType(),            &Dropdown::StaticType(),      &InputField::StaticType()};
  return std::find(plain.begin(), plain.end(), &component.Type()) != plain.end();
}

// Finds the first reference field, inside lists and records too, that points at
// one of `targets`, and names it by the component's own (top-level) field.
class ReferenceFinder final : public FieldVisitor {
 public:
  explicit ReferenceFinder(std::vector<Handle> targets) : targets_(std::move(targets)) {}

  void Visit(std::string_view name, void* value, const FieldType& type) override {
    // The first match wins: once found_ is set, later fields are passed over. Field types that
    // cannot hold references are not descended into.
    if (!found_.empty() || !type.mayHoldRefs) return;
    // Set only at the top level, so a match deep inside keeps the outer name: a button held by a
    // record in the list `tabs` is reported as `tabs`.
    if (depth_ == 0) top_ = std::string(name);
    switch (type.kind) {
      case FieldKind::Ref:
        if (std::find(targets_.begin(), targets_.end(), type.refOps.get(value)) != targets_.end()) found_ = top_;
        break;
      case FieldKind::List: {
        ++depth_;
        const size_t size = type.listOps.size(value);
        for (size_t i = 0; i < size && found_.empty(); ++i) type.listOps.visitElement(value, i, *this);
        --depth_;
        break;
      }
      case FieldKind::Record:
        ++depth_;
        type.recordOps.reflect(value, *this);
        --depth_;
        break;
      default:
        break;
    }
  }

  const std::string& Found() const { return found_; }

 private:
  std::vector<Handle> targets_;
  int depth_ = 0;
  std::string top_;  // the component's field being walked
  std::string found_;
};

}  // namespace

// The first component that is neither plain nor a decoration names the kind. Decorations match
// derived types too, and null entries are skipped. With no such component the control's own type
// is used, and without a control the result is empty.
std::string UiScriptInterface::KindOf(const SceneObject& button) const {
  auto isDecoration = [this](const Component& component) {
    return std::any_of(decorations_.begin(), decorations_.end(),
                       [&](const TypeInfo* kind) { return kind && component.Type().IsA(*kind); });
  };
  for (const auto& component : button.Components()) {
    if (!IsPlainInterfaceComponent(*component) && !isDecoration(*component)) return component->Type().name;
  }
  if (const Selectable* control = button.GetComponent<Selectable>()) return control->Type().name;
  return "";
}

std::string UiScriptInterface::FieldOf(const SceneObject& button) {
  // A field may refer to the object or to one of its components, so all of their handles count as
  // a match.
  std::vector<Handle> targets{button.GetHandle()};
  for (const auto& component : button.Components()) targets.push_back(component->GetHandle());
  // Starts at the parent, so references held by the button's own components are not considered,
  // and the nearest ancestor with a match wins.
  for (const Transform* above = button.GetTransform().Parent(); above; above = above->Parent()) {
    for (const auto& component : above->GetSceneObject().Components()) {
      ReferenceFinder finder(targets);
      component->Reflect(finder);
      if (!finder.Found().empty()) return finder.Found();
    }
  }
  return "";
}

ScriptInterface::TapTarget UiScriptInterface::FindTapTarget(std::string_view path) {
  const UiLookup lookup = ui_.Find(path);
  if (!lookup.object) return {std::nullopt, lookup.error};
  const SceneObject& object = *lookup.object;
  const std::string name = UiSystem::PathOf(object);
  if (!ui_.IsVisible(object)) return {std::nullopt, name + " is not visible"};
  // Tested before the general check below, so a disabled control is reported as such and not as
  // covered.
  if (const Selectable* control = object.GetComponent<Selectable>(); control && !control->IsInteractable()) {
    return {std::nullopt, name + " is not interactable"};
  }
  const std::optional<glm::vec2> centre = ui_.CenterOf(object);
  if (!ui_.IsInteractable(object)) {
    // Without a centre there is no point to cast from, so the message falls back to "does not take
    // taps".
    const SceneObject* cover = centre ? ui_.Raycast(*centre) : nullptr;
    return {std::nullopt, name + (cover ? " is covered by " + UiSystem::PathOf(*cover) : " does not take taps")};
  }
  return {centre, ""};
}

std::vector<ScriptInterface::Button> UiScriptInterface::VisibleButtons() {
  // In this scope Button is ScriptInterface::Button, not the interface component listed as plain
  // above.
  std::vector<Button> buttons;
  for (const UiButtonInfo& info : ui_.VisibleButtons()) {
    // FieldOf() reflects over a button's ancestors one by one, and `until` rebuilds this list on
    // each check, so the cost grows with the number of buttons and the depth of the tree.
    buttons.push_back({info.path, KindOf(*info.object), info.center, FieldOf(*info.object)});
  }
  return buttons;
}

}  // namespace engine
