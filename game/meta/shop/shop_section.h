/*
 * Turns authored lists into blocks of skin buttons and keeps the buttons in step with their skins.
 * Create makes a block per entry and a button per non-null skin; Show and Hide attach and detach
 * the handlers, and SwitchSectionActivity changes visibility. A tap on a skin travels from the
 * button through OnButtonSelected to OnSectionButtonSelected, and a play through OnButtonPlay to
 * OnPlayEvent. Buttons and blocks are held as Refs, so a destroyed one drops out of later passes.
 */
#pragma once
// ShopSection<THandler, TSubsectionInfo, TButton, TReward, TSkinInfo>: a section
// that builds its subsections and skin buttons once, from the authored lists,
// when its screen is made, and passes its buttons' selections and plays on.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/core/log.h"
#include "engine/platform/haptics.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "meta/shop/shop_button_base.h"
#include "meta/shop/shop_feedback.h"
#include "meta/shop/shop_section_base.h"
#include "meta/shop/shop_subsection_base.h"
#include "ui/i_screen_component.h"

// TSubsectionInfo must offer SubsectionName, SubsectionSkins and Height. TButton must derive from
// ShopButtonBase with the same THandler and TSkinInfo, because OnButtonSelected receives that
// base, and it needs a StaticType for the warning in CreateButton.
template <class THandler, class TSubsectionInfo, class TButton, class TReward, class TSkinInfo>
class ShopSection : public ShopSectionBase, public IScreenComponent {
 public:
  using ButtonBase = ShopButtonBase<THandler, TSkinInfo>;

  void Reflect(engine::FieldVisitor& v) override {
    ShopSectionBase::Reflect(v);
    v.Field("_shopSubsections", _shopSubsections);
    v.Field("_shopButtonTemplate", _shopButtonTemplate);
    v.Field("_shopSubsectionTemplate", _shopSubsectionTemplate);
    v.Field("_rootSectionObject", _rootSectionObject);
    v.Field("_subsectionsRoot", _subsectionsRoot);
    v.Field("_finishUnlockImpact", _finishUnlockImpact);
    v.Field("_finishUnlockSound", _finishUnlockSound);
  }

  // Meant to run once: nothing empties _createdButtons or _subsections, so a second call would add
  // another set. Two entries with 3 and 2 skins, one of them null, give 4 buttons.
  void Create() override {
    for (const TSubsectionInfo& info : _shopSubsections) {
      ShopSubsectionBase* subsection = CreateSubsection(info);
      // The template and root are shared by the entries, so a failure would repeat for the rest;
      // the build stops here and keeps what it has made.
      if (subsection == nullptr) return;
      for (const std::shared_ptr<TReward>& skin : info.SubsectionSkins) {
        if (!skin) continue;
        TButton* button = CreateButton(subsection->ShopElementsRoot());
        if (button == nullptr) return;
        // Named after its skin, so a script can tell the buttons apart.
        button->GetSceneObject().SetName(skin->SkinId());
        button->Initialize(skin);
        _createdButtons.emplace_back(button);
      }
    }
  }
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}

  // Needs Create to have run, since it walks the created buttons. Hide reverses the same three
  // steps, which keeps the handlers balanced.
  void Show() override {
    for (TButton* button : CreatedButtons()) {
      button->Show();
      button->OnPlayButtonClicked.Add(this, &ShopSection::OnButtonPlay);
      button->OnButtonSelected.Add(this, &ShopSection::OnButtonSelected);
    }
  }
  void Hide() override {
    for (TButton* button : CreatedButtons()) {
      button->Hide();
      button->OnPlayButtonClicked.Remove(this, &ShopSection::OnButtonPlay);
      button->OnButtonSelected.Remove(this, &ShopSection::OnButtonSelected);
    }
  }

  std::string FirstSubsectionName() const override {
    return _shopSubsections.empty() ? std::string() : _shopSubsections.front().SubsectionName;
  }

  void SwitchSectionActivity(bool isActive) override {
    if (engine::SceneObject* root = _rootSectionObject.Get()) root->SetActive(isActive);
    for (const engine::Ref<ShopSubsectionBase>& subsection : _subsections) {
      if (ShopSubsectionBase* live = subsection.Get()) live->SwitchActivity(isActive);
    }
    // Buttons are refreshed on the way in, after the blocks are switched on. A skin that was
    // selected but not worn loses its highlight then, and the worn one gets it.
    if (!isActive) return;
    for (TButton* button : CreatedButtons()) button->RefreshButton();
  }

  // The created buttons still alive, in creation order.
  std::vector<TButton*> CreatedButtons() const {
    std::vector<TButton*> buttons;
    for (const engine::Ref<TButton>& button : _createdButtons) {
      if (TButton* live = button.Get()) buttons.push_back(live);
    }
    return buttons;
  }

 protected:
  // Collect and Use come first because SelectButton redraws from the skin's state. Passing false
  // leaves out the select feedback in favour of the unlock's own, and the event goes last, when
  // skin and button are up to date.
  void FinishUnlock(TButton& button) {
    if (auto* skin = button.GetSkin()) {
      skin->Collect();
      skin->Use();
    }
    button.SelectButton(false);
    PlayShopFeedback(_finishUnlockImpact, _finishUnlockSound);
    OnItemFinishUnlock.Invoke();
  }

 private:
  ShopSubsectionBase* CreateSubsection(const TSubsectionInfo& info) {
    engine::SceneObject* root = _subsectionsRoot.Get();
    if (!_shopSubsectionTemplate || root == nullptr) {
      engine::LogWarning(Type().name + ": no subsection template or root; the section stays empty");
      return nullptr;
    }
    engine::SceneObject& copy = engine::Instantiate(*_shopSubsectionTemplate, &root->GetTransform());
    auto* subsection = copy.GetComponent<ShopSubsectionBase>();
    if (subsection == nullptr) {
      engine::LogWarning(Type().name + ": the subsection template has no ShopSubsectionBase");
      return nullptr;
    }
    subsection->Initialize(info.SubsectionName);
    if (engine::RectTransform* rect = subsection->RootRect()) {
      // Keeps the template's width and replaces its height: a block of 900 by 400 with Height 620
      // becomes 900 by 620.
      rect->SetSizeDelta({rect->SizeDelta().x, info.Height});
    }
    _subsections.emplace_back(subsection);
    return subsection;
  }

  // A null result, logged here, tells Create to stop building.
  TButton* CreateButton(engine::Transform& parent) {
    if (!_shopButtonTemplate) {
      engine::LogWarning(Type().name + ": no button template; the section stays empty");
      return nullptr;
    }
    engine::SceneObject& copy = engine::Instantiate(*_shopButtonTemplate, &parent);
    auto* button = copy.GetComponent<TButton>();
    if (button == nullptr) {
      engine::LogWarning(Type().name + ": the button template has no " + TButton::StaticType().name);
    }
    return button;
  }

  void OnButtonPlay() { OnPlayEvent.Invoke(); }

  // Runs from within the button's SelectButton, before that button marks itself selected. Tapping
  // the active button therefore switches it off here and on again afterwards.
  void OnButtonSelected(ButtonBase* selected) {
    for (TButton* button : CreatedButtons()) {
      if (button->IsActive()) button->SwitchSelectionState(false);
    }
    // A button without a skin has no category to report, so the event is skipped.
    if (auto* skin = selected ? selected->GetSkin() : nullptr) {
      OnSectionButtonSelected.Invoke(skin->SkinType());
    }
  }

  std::vector<TSubsectionInfo> _shopSubsections;
  std::shared_ptr<const engine::Template> _shopButtonTemplate;
  std::shared_ptr<const engine::Template> _shopSubsectionTemplate;
  engine::Ref<engine::SceneObject> _rootSectionObject;
  engine::Ref<engine::SceneObject> _subsectionsRoot;
  engine::HapticKind _finishUnlockImpact = engine::HapticKind::Medium;
  std::string _finishUnlockSound;
  std::vector<engine::Ref<TButton>> _createdButtons;
  std::vector<engine::Ref<ShopSubsectionBase>> _subsections;
};
