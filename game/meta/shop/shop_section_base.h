#pragma once
// One category of the shop as its screen sees it: the events it raises and the
// summary values the screen's buttons read. The generic ShopSection builds it.
#include <cstdint>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

class ShopSectionBase : public engine::Component {
  ENGINE_TYPE(ShopSectionBase)

 public:
  engine::Event<> OnItemFinishUnlock;
  engine::Event<ShopSectionBase*> OnSectionSelectedEvent;
  engine::Event<> OnPlayEvent;
  engine::Event<const std::string&> OnSectionButtonSelected;  // the skin category

  virtual int32_t LockedButtonsCount() const { return 0; }
  virtual int32_t UnlockRandomCost() const { return 0; }
  virtual std::string FirstSubsectionName() const { return {}; }

  // Announces the selection, then shows the section.
  virtual void SelectSection();
  virtual void SwitchSectionActivity(bool isActive) = 0;
  virtual void UnlockRandom() {}
};
