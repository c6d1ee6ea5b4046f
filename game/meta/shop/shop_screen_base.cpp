/*
 * Keeps one shop section visible at a time and listens to the sections while the screen is active.
 * Show connects the handlers and then selects the first section; the event this raises comes back
 * to the screen, which hides the sections and records the new current one before that section
 * shows itself. Hide removes the same handlers. The close button and a section's play event both
 * end in CloseShop.
 */
#include "meta/shop/shop_screen_base.h"

#include "engine/assets/field_visitor.h"
#include "meta/skins/skins_manager.h"

ENGINE_DEFINE_TYPE(ShopScreenBase, ScreenBase)

void ShopScreenBase::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_sections", _sections);
  v.Field("_closeButton", _closeButton);
}

// References whose section is gone are skipped, so the loops below can use the pointers without a
// null check.
std::vector<ShopSectionBase*> ShopScreenBase::Sections() const {
  std::vector<ShopSectionBase*> sections;
  for (const engine::Ref<ShopSectionBase>& section : _sections) {
    if (ShopSectionBase* live = section.Get()) sections.push_back(live);
  }
  return sections;
}

void ShopScreenBase::Create() {
  ScreenBase::Create();
  SwitchAllSections(false);
}

void ShopScreenBase::Show() {
  // Leaving early on an active screen keeps the handlers from being added a second time; Hide
  // makes the opposite test.
  if (IsActive()) return;
  ScreenBase::Show();
  SwitchAllSections(false);
  const std::vector<ShopSectionBase*> sections = Sections();
  for (ShopSectionBase* section : sections) {
    section->OnPlayEvent.Add(this, &ShopScreenBase::OnPlay);
    section->OnSectionSelectedEvent.Add(this, &ShopScreenBase::ShopSectionOnOnSectionSelectedEvent);
    section->OnItemFinishUnlock.Add(this, &ShopScreenBase::SectionOnOnItemFinishUnlock);
    section->OnSectionButtonSelected.Add(this, &ShopScreenBase::SectionOnOnSectionButtonSelected);
  }
  // This has to follow the subscriptions, because _currentSection is set by the handler of the
  // event raised here. With no live section, nothing is selected.
  if (!sections.empty()) sections.front()->SelectSection();
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(this, &ShopScreenBase::CloseShop);
}

void ShopScreenBase::Hide(const ScreenBaseHideInfo* data) {
  if (!IsActive()) return;
  ScreenBase::Hide(data);
  for (ShopSectionBase* section : Sections()) {
    section->OnPlayEvent.Remove(this, &ShopScreenBase::OnPlay);
    section->OnSectionSelectedEvent.Remove(this, &ShopScreenBase::ShopSectionOnOnSectionSelectedEvent);
    section->OnItemFinishUnlock.Remove(this, &ShopScreenBase::SectionOnOnItemFinishUnlock);
    section->OnSectionButtonSelected.Remove(this, &ShopScreenBase::SectionOnOnSectionButtonSelected);
  }
  if (engine::Button* close = _closeButton.Get()) close->OnClick.Remove(this, &ShopScreenBase::CloseShop);
}

// OnPlay also calls this, so an override changes both the close button and the play path.
void ShopScreenBase::CloseShop() { SkinsManager::Instance().RefreshAll(); }

// SelectSection raises this event before it shows the section, so hiding them all here does not
// undo the choice.
void ShopScreenBase::ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) {
  SwitchAllSections(false);
  _currentSection = section;
  SkinsManager::Instance().RefreshAll();
}

void ShopScreenBase::SwitchAllSections(bool isActive) {
  for (ShopSectionBase* section : Sections()) section->SwitchSectionActivity(isActive);
}
