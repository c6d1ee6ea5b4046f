/*
 * Takes a snapshot of the level for the bot's route: living characters first, then one walk over
 * the level's objects that sorts trigger volumes into lists by class name. The bounds and
 * positions are copied, so the survey shows the moment it was taken and has to be made again to
 * see movement or spent triggers.
 */
#include "bot/level_survey.h"

#include "characters/character_base.h"
#include "characters/character_types.h"
#include "engine/scene/scene_object.h"
#include "levels/level_base.h"

namespace {

// Adds at most one volume for an object, its first enabled trigger collider. An object with none
// adds nothing, which is how spent triggers drop out.
void AddArmedVolume(const engine::SceneObject& object, std::vector<engine::ColliderBounds>& into) {
  for (const engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    if (collider->IsTrigger() && collider->IsActiveAndEnabled()) {
      into.push_back(collider->Bounds());
      return;
    }
  }
}

}  // namespace

LevelSurvey SurveyLevel(LevelBase& level) {
  LevelSurvey survey;
  for (const CharacterBase* character : level.Characters()) {
    if (character == nullptr || !character->IsAlive()) continue;
    const engine::Transform* centre = character->CenterPoint();
    const glm::vec3 at = centre ? centre->Position() : character->GetTransform().Position();
    const engine::Transform& facing = centre ? *centre : character->GetTransform();
    // Characters of other types are kept too, with isEnemy false.
    survey.characters.push_back({at, character->CharacterType() == CharacterType::Enemy, facing.Forward()});
  }
  struct Kind {
    std::string_view className;
    std::vector<engine::ColliderBounds>* into;
  };
  const Kind kinds[] = {{"PickUpKeyCardTrigger", &survey.keyCards},
                        {"CoinTrigger", &survey.coins},
                        {"FinishTrigger", &survey.finishes},
                        {"CheckpointTrigger", &survey.checkpoints},
                        {"DeathTrigger", &survey.killZones},
                        {"BombTrigger", &survey.killZones},
                        {"MovementTriggerBase", &survey.pathTriggers}};
  level.GetSceneObject().VisitHierarchy(false, [&](engine::SceneObject& object) {
    // The loop doesn't stop at a match, so an object with components of two kinds is entered for
    // both.
    for (const Kind& kind : kinds) {
      if (object.GetComponent(kind.className) != nullptr) AddArmedVolume(object, *kind.into);
    }
    return true;
  });
  return survey;
}
