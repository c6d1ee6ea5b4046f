/*
 * Relays taps on a shop tab as OnSectionButtonClicked between Show and Hide, and changes the tab's
 * look when its section becomes active or inactive.
 */
#include "meta/shop/select_shop_section_button.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"

ENGINE_DEFINE_TYPE(SelectShopSectionButton, engine::Component)

void SelectShopSectionButton::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_selectSectionButton", _selectSectionButton);
  v.Field("_mainImage", _mainImage);
  v.Field("_activeSprite", _activeSprite);
  v.Field("_inActiveSprite", _inActiveSprite);
}

void SelectShopSectionButton::Show() {
  if (engine::Button* button = _selectSectionButton.Get()) button->OnClick.Add(this, &SelectShopSectionButton::OnClick);
}

void SelectShopSectionButton::Hide() {
  if (engine::Button* button = _selectSectionButton.Get()) {
    button->OnClick.Remove(this, &SelectShopSectionButton::OnClick);
  }
}

void SelectShopSectionButton::SwitchActivity(bool isActive) {
  engine::Transform& tab = GetSceneObject().GetTransform();
  // The last index is the child count minus one, so among 4 siblings an active tab moves to index
  // 3. A tab that turns inactive keeps its place, and one without a parent just changes its
  // sprite.
  if (isActive && tab.Parent()) tab.SetSiblingIndex(static_cast<int>(tab.Parent()->ChildCount()) - 1);
  if (engine::UiImage* image = _mainImage.Get()) image->SetSprite(isActive ? _activeSprite : _inActiveSprite);
}
