/*
 * Looks up the result for an arrow position in an authored list of zones.
 */
#include "ui/components/successful_action_settings.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SuccessfulActionSettings, engine::DataAsset)

void SuccessfulActionSettings::Reflect(engine::FieldVisitor& v) {
  engine::DataAsset::Reflect(v);
  v.Field("actions", actions);
}

SuccessfulActionType SuccessfulActionSettings::TypeForRatio(float ratio) const {
  for (const SuccessfulActionInfo& action : actions) {
    // The limit is inclusive and list order decides: with limits 0.4 then 0.7, a ratio of 0.5
    // takes the second entry.
    if (action.MaxRatio >= ratio) return action.ActionType;
  }
  return SuccessfulActionType::None;
}
