/*
 * Puts one of two sprites on a button's target graphic and runs the owner's callback on a click.
 * Initialize stores the callback and the state query, which Show and each click then use. Refresh
 * without an argument passes the query's answer to the virtual overload, where subclasses add to
 * the look.
 */
#include "ui/components/switchable_ui_image.h"

#include <utility>

#include "engine/assets/field_visitor.h"
#include "engine/ui/ui_image.h"

ENGINE_DEFINE_TYPE(SwitchableUiImage, engine::Component)

void SwitchableUiImage::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_button", _button);
  v.Field("_enabledImage", _enabledImage);
  v.Field("_disabledImage", _disabledImage);
}

void SwitchableUiImage::Awake() {
  if (!_button) _button = engine::Ref<engine::Button>(GetSceneObject().GetComponent<engine::Button>());
}

void SwitchableUiImage::Initialize(std::function<void()> clickCallback, IsActive activeDelegate) {
  _clickCallback = std::move(clickCallback);
  _activeDelegate = std::move(activeDelegate);
}

void SwitchableUiImage::Refresh() { Refresh(_activeDelegate ? _activeDelegate() : false); }

void SwitchableUiImage::Refresh(bool isActive) {
  engine::Button* button = _button.Get();
  if (button == nullptr) return;
  // The target graphic may be of another kind than an image; then no sprite is set.
  auto* image = dynamic_cast<engine::UiImage*>(button->TargetGraphic());
  if (image == nullptr) return;
  image->SetSprite(isActive ? _enabledImage : _disabledImage);
}

void SwitchableUiImage::Show() {
  Refresh();
  if (engine::Button* button = _button.Get()) {
    // Removing first keeps a single subscription when Show runs twice without a Hide, so one click
    // runs the callback once.
    button->OnClick.Remove(this, &SwitchableUiImage::OnClick);
    button->OnClick.Add(this, &SwitchableUiImage::OnClick);
  }
}

void SwitchableUiImage::Hide() {
  if (engine::Button* button = _button.Get()) button->OnClick.Remove(this, &SwitchableUiImage::OnClick);
}

void SwitchableUiImage::OnClick() {
  if (_clickCallback) _clickCallback();
  Refresh();
}
