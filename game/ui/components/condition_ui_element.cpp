/*
 * Compares authored targets with the statistics manager's counters and switches the object on or
 * off by the result. The check is made on Show, so a counter that changes while the screen is open
 * has no effect until the next one.
 */
#include "ui/components/condition_ui_element.h"

#include "core/statistics_manager.h"
#include "ui/components/condition_ui_types.h"

ENGINE_DEFINE_TYPE(ConditionUiElement, engine::Component)

void ConditionUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("currentConditions", currentConditions);
  v.Field("useOr", useOr);
}

int ConditionUiElement::CurrentValue(const std::string& type) {
  if (type == ConditionUiTypes::BattlesCount) return StatisticsManager::Instance().BattlesCount();
  if (type == ConditionUiTypes::WinsCount) return StatisticsManager::Instance().CompletedLevelsCount();
  // An unknown type yields -1, so its condition fails for any target of zero or more.
  return -1;
}

bool ConditionUiElement::IsConditionMet() const {
  bool anyCounted = false;
  bool anyHeld = false;
  bool allHeld = true;
  for (const ConditionInfo& condition : currentConditions) {
    if (condition.Type == ConditionUiTypes::None) continue;
    // Reaching the target is enough. With 3 wins against 5 and 10 battles against 8, only the
    // second holds, so the element shows with useOr and stays hidden without it.
    const bool holds = CurrentValue(condition.Type) >= condition.TargetValue;
    anyCounted = true;
    anyHeld = anyHeld || holds;
    allHeld = allHeld && holds;
  }
  // With nothing counted there is nothing to wait for, either way.
  if (!anyCounted) return true;
  return useOr ? anyHeld : allHeld;
}

void ConditionUiElement::Show() { GetSceneObject().SetActive(IsConditionMet()); }
