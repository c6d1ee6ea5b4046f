/*
 * Announces a selected section before showing it, so that a listener can hide the sections without
 * hiding the new one.
 */
#include "meta/shop/shop_section_base.h"

ENGINE_DEFINE_ABSTRACT_TYPE(ShopSectionBase, engine::Component)

void ShopSectionBase::SelectSection() {
  OnSectionSelectedEvent.Invoke(this);
  SwitchSectionActivity(true);
}
