/*
 * Titles a block of skin buttons, shows or hides it, and lets its grid arrange the buttons before
 * switching the grid off. The buttons belong under ShopElementsRoot before that happens, because a
 * disabled grid is not turned on again here.
 */
#include "meta/shop/shop_subsection_base.h"

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"
#include "ui/hud/hud_label.h"

ENGINE_DEFINE_TYPE(ShopSubsectionBase, engine::Component)

void ShopSubsectionBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_sectionText", _sectionText);
  v.Field("_gridLayout", _gridLayout);
  v.Field("_shopElementsRoot", _shopElementsRoot);
  v.Field("_rootRect", _rootRect);
}

void ShopSubsectionBase::Initialize(const std::string& text) {
  if (engine::Text* title = _sectionText.Get()) WriteHudText(*title, text);
}

void ShopSubsectionBase::SwitchActivity(bool isActive) {
  GetSceneObject().SetActive(isActive);
  engine::GridLayoutGroup* grid = _gridLayout.Get();
  // A grid that is already disabled ends the method here, so later shows schedule nothing and the
  // positions stay as they are.
  if (!isActive || grid == nullptr || !grid->Enabled()) return;
  // The callback runs a frame later and holds a Ref, so a grid destroyed in between is skipped.
  engine::Ref<engine::GridLayoutGroup> gridRef(grid);
  _freezeGrid = DelayManager::Instance().ExecuteInOneFrame(
      [gridRef] {
        if (engine::GridLayoutGroup* arranged = gridRef.Get()) arranged->SetEnabled(false);
      },
      this);
}

engine::Transform& ShopSubsectionBase::ShopElementsRoot() {
  if (engine::SceneObject* root = _shopElementsRoot.Get()) return root->GetTransform();
  return GetSceneObject().GetTransform();
}
