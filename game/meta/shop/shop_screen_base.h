#pragma once
// A shop screen: its sections (one shown at a time, the first on every show)
// and the close button. Closing puts the worn skin back on the player.
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "meta/shop/shop_section_base.h"
#include "ui/screen_base.h"

class ShopScreenBase : public ScreenBase {
  ENGINE_TYPE(ShopScreenBase)

 public:
  void Create() override;
  void Show() override;
  void Hide(const ScreenBaseHideInfo* data) override;

  ShopSectionBase* CurrentSection() const { return _currentSection.Get(); }
  // The authored sections still alive, in order.
  std::vector<ShopSectionBase*> Sections() const;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  virtual void CloseShop();
  virtual void ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section);
  virtual void SectionOnOnItemFinishUnlock() {}
  virtual void SectionOnOnSectionButtonSelected(const std::string& /*skinType*/) {}

 private:
  void SwitchAllSections(bool isActive);
  void OnPlay() { CloseShop(); }

  std::vector<engine::Ref<ShopSectionBase>> _sections;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<ShopSectionBase> _currentSection;
};
