/*
 * Keeps a chosen index into a list of options and builds the pop-up that changes it. A click
 * toggles between Show and Hide; Show creates the blocker, the list and its items as new objects
 * under the root canvas, and Hide destroys them. Picking an item goes through SetValue, which
 * refreshes the caption and raises the event. The list_ handle doubles as the open flag, and an
 * open list keeps the options it was built from.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(Dropdown, Selectable)

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
  // high. Going from five options to three moves value 4 to 2, and OnValueChanged is not raised
  // for it.
  value_ = std::clamp(value_, 0, std::max(static_cast<int>(options_.size()) - 1, 0));
  RefreshCaption();
}

void Dropdown::SetValue(int value) {
  const int previous = value_;
  SetValueWithoutNotify(value);
  // Compared after clamping: with three options and value 2, SetValue(9) lands on 2 again and
  // raises nothing.
  if (value_ != previous) OnValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = std::clamp(value, 0, std::max(static_cast<int>(options_.size()) - 1, 0));
  RefreshCaption();
}

void Dropdown::RefreshCaption() {
  if (Text* caption = captionText_.Get()) {
    // With no options value_ is 0, which is not below the size of 0, so the caption is cleared
    // instead of indexing an empty vector.
    caption->SetText(value_ < static_cast<int>(options_.size()) ? options_[value_] : std::string());
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::Show() {
  // All the checks come before the first object is created, so a refused Show leaves nothing half
  // built.
  if (IsExpanded() || options_.empty()) return;
  Canvas* canvas = GetSceneObject().GetComponentInParent<Canvas>();
  const RectTransform* own = GetSceneObject().GetComponent<RectTransform>();
  if (!canvas || !own) return;
  World& world = GetSceneObject().GetWorld();
  Transform& root = canvas->RootCanvas().GetTransform();

  // Created before the list, which has to end up in front of it.
  SceneObject& blocker = world.CreateObject("Dropdown Blocker", &root);
  blocker.AddComponent<RectTransform>().Stretch();
  blocker.AddComponent<UiImage>().SetColor(glm::vec4(0.0f));
  blocker.AddComponent<Button>().OnClick.Add([this] { Hide(); }, this);
  blocker_ = blocker;

  // The list hangs under the control, in the root canvas's pixels.
  SceneObject& list = world.CreateObject("Dropdown List", &root);
  auto& listRect = list.AddComponent<RectTransform>();
  listRect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  listRect.SetPivot(glm::vec2(0.0f));
  // With y running down, max.y is the control's bottom edge, and the zero pivot puts the list's
  // top left corner there. A control from (100, 200) to (400, 260) with three 96-pixel options
  // gets a list at (100, 260), 300 wide and 288 high.
  listRect.SetAnchoredPosition({own->Rect().min.x, own->Rect().max.y});
  listRect.SetSizeDelta({own->Rect().Width(), itemHeight_ * static_cast<float>(options_.size())});
  auto& panel = list.AddComponent<UiImage>();
  panel.SetSprite(Sprite::RoundedRect());
  panel.SetType(ImageType::Sliced);
  panel.SetBorderScale(0.5f);
  list_ = list;

  for (size_t i = 0; i < options_.size(); ++i) {
    SceneObject& item = world.CreateObject("Item " + std::to_string(i), &list.GetTransform());
    auto& rect = item.AddComponent<RectTransform>();
    // The anchors span the list's width and pin the item to its top edge; item 2 then sits 192
    // pixels down.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, itemHeight_ * static_cast<float>(i)});
    rect.SetSizeDelta({0.0f, itemHeight_});
    const bool current = static_cast<int>(i) == value_;
    item.AddComponent<UiImage>().SetColor(current ? glm::vec4(0.85f, 0.9f, 1.0f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // Captured by value, so each handler keeps its own index after the loop has moved on.
    const int index = static_cast<int>(i);
    item.AddComponent<Button>().OnClick.Add([this, index] {
      SetValue(index);
      Hide();
    }, this);
    SceneObject& label = world.CreateObject("Label", &item.GetTransform());
    auto& labelRect = label.AddComponent<RectTransform>();
    labelRect.Stretch();
    labelRect.SetOffsetMin({24.0f, 0.0f});
    labelRect.SetOffsetMax({-24.0f, 0.0f});
    auto& text = label.AddComponent<Text>();
    text.SetText(options_[i]);
    text.SetFontSize(itemFontSize_);
    text.SetAlignment(TextAnchor::MiddleLeft);
    text.SetColor({0.15f, 0.15f, 0.2f, 1.0f});
    // Keeps the label out of hit-testing so that taps land on the item, which carries the button.
    text.SetRaycastTarget(false);
  }
}

void Dropdown::Hide() {
  World& world = GetSceneObject().GetWorld();
  if (SceneObject* list = list_.Get()) world.Destroy(*list);
  if (SceneObject* blocker = blocker_.Get()) world.Destroy(*blocker);
  // Resetting the handles makes IsExpanded false at once. On a closed dropdown both are already
  // empty and the call does nothing.
  list_.Reset();
  blocker_.Reset();
}

std::vector<SceneObject*> Dropdown::Items() const {
  std::vector<SceneObject*> items;
  if (SceneObject* list = list_.Get()) {
    for (Transform* child : list->GetTransform().Children()) items.push_back(&child->GetSceneObject());
  }
  return items;
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The list and blocker hang under the root canvas, not under this control, so they would stay on
  // screen if not removed here.
  Hide();
}

void Dropdown::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("_options", options_);
  v.Field("_value", value_);
  v.Field("_captionText", captionText_);
  v.Field("_itemHeight", itemHeight_);
  v.Field("_itemFontSize", itemFontSize_);
}

}  // namespace engine
