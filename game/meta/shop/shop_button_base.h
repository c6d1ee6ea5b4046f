/*
 * Ties one skin to its widgets and turns taps into changes of that skin's state. Initialize has to
 * supply the skin first, since without one the drawing and action paths return early; Show and
 * Hide then connect and disconnect the two taps. A select tap goes through OnSelectClick,
 * SelectButton and SwitchSelectionState, while an action tap goes to MakeActionWithButton, which
 * branches on the skin's state. UpdateButton redraws by asking the skin for its state, so the
 * button stores no copy of it.
 */
#pragma once
// ShopButtonBase<THandler, TSkinInfo>: one skin in a shop section. It shows the
// skin's picture and state, selects the skin when tapped and acts on it through
// its action button (wear a owned skin, buy a coin skin, count an advertisement
// towards an advertisement skin, or play with the worn one).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "camera/tween_info.h"
#include "core/utils/scene_objects_switcher.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/event.h"
#include "engine/platform/haptics.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "meta/currencies/main_money_handler.h"
#include "meta/rewards/skin_reward_so_base.h"
#include "meta/shop/shop_button_info_panel_base.h"
#include "meta/shop/shop_feedback.h"
#include "meta/skins/skins_manager.h"
#include "services/ads/advertisement_manager.h"
#include "ui/components/switchable_ui_element_base.h"
#include "ui/components/switchable_ui_image_element.h"
#include "ui/screens_manager.h"

// Subclasses adapt the button through its virtual methods: CanSelect can refuse a tap, and
// UpdateButton can add to the drawing. The text of the info panel is left to them, reached through
// InfoPanel.
template <class THandler, class TSkinInfo>
class ShopButtonBase : public engine::Component {
 public:
  using Skin = SkinRewardSOBase<THandler, TSkinInfo>;

  engine::Event<> OnPlayButtonClicked;
  engine::Event<ShopButtonBase*> OnButtonSelected;

  void Reflect(engine::FieldVisitor& v) override {
    engine::Component::Reflect(v);
    v.Field("_selectionRoot", _selectionRoot);
    v.Field("_skinImage", _skinImage);
    v.Field("_switchableUiBackground", _switchableUiBackground);
    v.Field("_selectButton", _selectButton);
    v.Field("_actionButton", _actionButton);
    v.Field("_infoPanel", _infoPanel);
    v.Field("_buttomRoot", _buttomRoot);
    v.Field("_findAnimationInfo", _findAnimationInfo);
    v.Field("_findOverlay", _findOverlay);
    v.Field("_skinImageActivitySwitcher", _skinImageActivitySwitcher);
    v.Field("_selectionOffset", _selectionOffset);
    v.Field("_selectionSwither", _selectionSwither);
    v.Field("_selectImpact", _selectImpact);
    v.Field("_selectSound", _selectSound);
  }

  // The skin is stored before the selection is switched off, because that switch calls
  // UpdateButton, which would return early without a skin. The button starts unselected even when
  // its skin is worn; RefreshButton corrects that later.
  void Initialize(std::shared_ptr<Skin> skin) {
    _skin = std::move(skin);
    SwitchSelectionState(false);
    if (engine::CanvasGroup* overlay = _findOverlay.Get()) overlay->SetAlpha(0.0f);
    if (SwitchableUiImageElement* pictures = _skinImageActivitySwitcher.Get(); pictures && _skin) {
      pictures->SetupCustomSprites(_skin->Icon(), _skin->InactiveSprite());
    }
  }

  // Pairs with Hide, which removes the same two handlers, so taps are heard while the button is
  // shown.
  void Show() {
    if (engine::Button* select = _selectButton.Get()) select->OnClick.Add(this, &ShopButtonBase::OnSelectClick);
    if (engine::Button* action = _actionButton.Get()) action->OnClick.Add(this, &ShopButtonBase::MakeActionWithButton);
  }
  void Hide() {
    if (engine::Button* select = _selectButton.Get()) select->OnClick.Remove(this, &ShopButtonBase::OnSelectClick);
    if (engine::Button* action = _actionButton.Get()) {
      action->OnClick.Remove(this, &ShopButtonBase::MakeActionWithButton);
    }
  }

  // Derives the selection from the skin, so a button that was selected but not worn drops back,
  // and one without a skin counts as unselected. OnButtonSelected is not raised, so refreshing a
  // section announces no selection.
  void RefreshButton() { SwitchSelectionState(_skin && _skin->CurrentSkinState() == SkinState::Used); }

  virtual bool CanSelect() const { return true; }

  virtual void SwitchSelectionState(bool isSelected) {
    _isActive = isSelected;
    UpdateButton();
    _selectionSwither.SwitchActivity(isSelected);
    if (engine::RectTransform* root = _selectionRoot.Get()) {
      // The z of the offset is dropped: (0, 12, 5) moves the root to (0, 12). Unselecting puts it
      // at (0, 0) rather than at a remembered position.
      root->SetAnchoredPosition(isSelected ? glm::vec2(_selectionOffset) : glm::vec2(0.0f));
    }
    if (SwitchableUiElementBase* background = _switchableUiBackground.Get()) background->SwitchActivity(isSelected);
  }

  // The event goes out before this button marks itself, because ShopSection answers it by
  // unselecting its active buttons; in the reverse order it would clear the new selection too.
  // Selections made by code pass false to skip the haptic and sound.
  virtual void SelectButton(bool isManualSelect) {
    if (isManualSelect) PlayShopFeedback(_selectImpact, _selectSound);
    OnButtonSelected.Invoke(this);
    SwitchSelectionState(true);
  }

  virtual void UpdateButton() {
    if (!_skin) return;
    // A skin without a picture yet keeps the template's placeholder.
    if (engine::UiImage* image = _skinImage.Get(); image && !_skin->Icon().empty()) image->SetSprite(_skin->Icon());
    if (engine::SceneObject* bottom = _buttomRoot.Get()) bottom->SetActive(true);
    if (SwitchableUiImageElement* pictures = _skinImageActivitySwitcher.Get()) {
      // Unlocked and Used both count as active here, which leaves the inactive picture to Locked
      // skins.
      pictures->SwitchActivity(_skin->CurrentSkinState() != SkinState::Locked);
    }
  }

  // The state is read at the moment of the tap, so the same button changes its role as the skin
  // advances: Locked tries to obtain it, Unlocked puts it on, and Used raises the play event.
  virtual void MakeActionWithButton() {
    if (!_skin) return;
    switch (_skin->CurrentSkinState()) {
      case SkinState::Used:
        OnPlayButtonClicked.Invoke();
        return;
      case SkinState::Unlocked:
        _skin->Use();
        SkinsManager::Instance().SelectSkin(_skin->SkinType(), _skin->SkinInfo());
        UpdateButton();
        return;
      case SkinState::Locked:
        BuyLocked();
        return;
    }
  }

  // Stops a fade still running before starting another, so two tweens do not write the same alpha.
  // Resetting alpha to 0 makes a highlight that returns to this button start from the beginning.
  void PlayFindAnimation() {
    _findTweener.Kill();
    engine::CanvasGroup* overlay = _findOverlay.Get();
    if (overlay == nullptr) return;
    overlay->SetAlpha(0.0f);
    _findTweener = engine::TweenFade(*overlay, _findAnimationInfo.Value, _findAnimationInfo.Duration);
    _findTweener.SetEase(_findAnimationInfo.Curve);
  }

  bool IsActive() const { return _isActive; }
  Skin* GetSkin() const { return _skin.get(); }

 protected:
  ShopButtonInfoPanelBase* InfoPanel() const { return _infoPanel.Get(); }
  engine::Button* ActionButton() const { return _actionButton.Get(); }
  engine::SceneObject* ButtomRoot() const { return _buttomRoot.Get(); }

 private:
  void OnSelectClick() {
    if (CanSelect()) SelectButton(true);
  }

  // Covers the two ways of getting a skin that a tap can advance, coins and advertisements; for
  // another type the tap has no effect.
  void BuyLocked() {
    const SkinProgressInfo way = _skin->GetInfo();
    if (way.Type == SkinGetType::MainCurrency) {
      // Payment comes before collecting: if a price of 500 is refused, the method returns here and
      // the skin is not collected.
      if (!Olvaren::ResourcesFramework::Demo::MainMoneyHandler::Instance().TrySpend(way.Value)) return;
      _skin->Collect();
      UpdateButton();
      return;
    }
    if (way.Type != SkinGetType::Ads) return;
    ScreensManager::Instance().BlockUi();
    // The video can outlast this button, so the callback carries a Ref beside the raw pointer and
    // tests it before touching a member.
    engine::Ref<engine::Component> self(this);
    AdvertisementManager::Instance().ShowVideo(
        [this, self](bool isSuccess) {
          // Unblocking comes ahead of the checks, so a failed video or a destroyed button does not
          // leave the interface blocked.
          ScreensManager::Instance().UnBlockUi();
          if (!self.Get() || !isSuccess || !_skin) return;
          // One successful video passes a value of 1, not the full requirement: with way.Value at
          // 3 the call still passes 1.
          _skin->Collect(SkinValue(1), true);
          UpdateButton();
        },
        "");
  }

  engine::Ref<engine::RectTransform> _selectionRoot;
  engine::Ref<engine::UiImage> _skinImage;
  engine::Ref<SwitchableUiElementBase> _switchableUiBackground;
  engine::Ref<engine::Button> _selectButton;
  engine::Ref<engine::Button> _actionButton;
  engine::Ref<ShopButtonInfoPanelBase> _infoPanel;
  engine::Ref<engine::SceneObject> _buttomRoot;
  TweenInfo _findAnimationInfo;
  engine::Ref<engine::CanvasGroup> _findOverlay;
  engine::Ref<SwitchableUiImageElement> _skinImageActivitySwitcher;
  glm::vec3 _selectionOffset{0.0f};
  SceneObjectsSwitcher _selectionSwither;
  engine::HapticKind _selectImpact = engine::HapticKind::Medium;
  std::string _selectSound;
  std::shared_ptr<Skin> _skin;
  // Selection within the shop, written by SwitchSelectionState. It is separate from wearing, which
  // the skin's own state records.
  bool _isActive = false;
  // Kept so that PlayFindAnimation can stop the previous fade.
  engine::TweenHandle _findTweener;
};
