#include <string>

#include "core/utils/layer_names.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "field_access.h"
#include "level_tree.h"
#include "levels/stages/minigame_trigger.h"
#include "rules.h"
#include "world/triggers/coin_trigger.h"
#include "world/triggers/finish_trigger.h"
#include "world/triggers/key_card_door_trigger.h"
#include "world/triggers/pick_up_key_card_trigger.h"
#include "world/triggers/trigger_base.h"

namespace content_check {
namespace {

// Pick-ups, stage triggers and the finish act once (a card picked twice would
// open a door early); a card door must stay armed after a failed try, so the
// player can come back with the cards.
std::optional<bool> WantedDisableAfterTrigger(const TriggerBase& trigger) {
  if (dynamic_cast<const PickUpKeyCardTrigger*>(&trigger) || dynamic_cast<const CoinTrigger*>(&trigger) ||
      dynamic_cast<const FinishTrigger*>(&trigger) || dynamic_cast<const MinigameTrigger*>(&trigger)) {
    return true;
  }
  if (dynamic_cast<const KeyCardDoorTrigger*>(&trigger)) return false;
  return std::nullopt;
}

}  // namespace

void CheckTriggers(const Content& content, Report& report) {
  for (const LoadedTemplate& loaded : content.Templates()) {
    for (TriggerBase* trigger : ComponentsIn<TriggerBase>(loaded.Root())) {
      const std::string at = ObjectPath(trigger->GetSceneObject());
      auto* collider = dynamic_cast<engine::Collider*>(AsObject(FindField(*trigger, "_triggerCollider")));
      if (!collider) collider = trigger->GetSceneObject().GetComponent<engine::Collider>();
      if (!collider) report.Add(loaded.file, at, trigger->Type().name + " has no collider");
      else if (!collider->IsTrigger()) report.Add(loaded.file, at, trigger->Type().name + "'s collider is not a trigger volume");
      // Ground rays look for "Default" and stop at trigger volumes too.
      if (collider && collider->GetSceneObject().Layer() == engine::Layers::NameToLayer(LayerNames::Default)) {
        report.Add(loaded.file, at, trigger->Type().name + "'s volume is on \"Default\", where ground rays would land on it");
      }

      const std::optional<bool> wanted = WantedDisableAfterTrigger(*trigger);
      const bool disables = AsBool(FindField(*trigger, "_shouldDisableAfterTrigger")).value_or(false);
      if (wanted && *wanted != disables) {
        report.Add(loaded.file, at,
                   trigger->Type().name + (*wanted ? " must switch off after use (_shouldDisableAfterTrigger)"
                                                   : " must stay armed after a failed try (_shouldDisableAfterTrigger)"));
      }
    }
  }
}

}  // namespace content_check
