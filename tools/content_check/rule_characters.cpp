/*
 * Checks that characters are wired and layered as expected, and that a level's own solid colliders
 * sit on the default layer. CheckCharacters first verifies the layer names, then runs
 * CheckCharacter on the characters of each template and CheckGround on templates whose root is a
 * level. The checks only add lines to the Report and carry on, so one character can yield several.
 */
#include <string>
#include <string_view>

#include "characters/character_base.h"
#include "characters/collision/collision_entity.h"
#include "characters/enemy_character.h"
#include "characters/player_character.h"
#include "core/utils/layer_names.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "field_access.h"
#include "level_tree.h"
#include "levels/level_base.h"
#include "rules.h"
#include "world/triggers/trigger_base.h"

namespace content_check {
namespace {

// Falls back to the number for a layer without a name, such as "layer 9", so the message still
// identifies it.
std::string LayerName(int layer) {
  const std::string_view name = engine::Layers::LayerToName(layer);
  return name.empty() ? "layer " + std::to_string(layer) : "\"" + std::string(name) + "\"";
}

void ExpectLayer(const LoadedTemplate& loaded, const engine::SceneObject& object, std::string_view layer,
                 std::string_view what, Report& report) {
  const int wanted = engine::Layers::NameToLayer(layer);
  if (object.Layer() != wanted) {
    report.Add(loaded.file, ObjectPath(object),
               std::string(what) + " is on " + LayerName(object.Layer()) + ", not \"" + std::string(layer) + "\"");
  }
}

// Separates a missing part from one attached to another object, such as a child. Both are reported
// against the character's root, where the field has to be corrected.
void ExpectOnRoot(const LoadedTemplate& loaded, const CharacterBase& character, const engine::Object* part,
                  std::string_view what, Report& report) {
  const engine::SceneObject& root = character.GetSceneObject();
  if (!part) report.Add(loaded.file, ObjectPath(root), std::string(what) + " is not set");
  else if (SceneObjectOf(part) != &root) report.Add(loaded.file, ObjectPath(root), std::string(what) + " is not on the character's root");
}

void CheckCharacter(const LoadedTemplate& loaded, CharacterBase& character, Report& report) {
  engine::SceneObject& root = character.GetSceneObject();
  const bool isPlayer = dynamic_cast<PlayerCharacter*>(&character) != nullptr;

  ExpectOnRoot(loaded, character, AsObject(FindField(character, "_healthComponent")), "_healthComponent", report);
  // The main collider is a field of the movement controller, not of the character, so it can be
  // looked up only once this reference resolves to a component. If it does not, that one line is
  // reported and the collider check is skipped.
  auto* movement = dynamic_cast<engine::Component*>(AsObject(FindField(character, "_movementController")));
  if (!movement) {
    report.Add(loaded.file, ObjectPath(root), "_movementController is not set");
  } else {
    ExpectOnRoot(loaded, character, AsObject(FindField(*movement, "_mainCollider")), "the main collider", report);
  }

  // Player and enemy classes each have one fixed layer. Any other character class may use either
  // of the two.
  if (isPlayer) ExpectLayer(loaded, root, LayerNames::PlayerCharacter, "the player", report);
  else if (dynamic_cast<EnemyCharacter*>(&character)) ExpectLayer(loaded, root, LayerNames::EnemyCharacter, "the enemy", report);
  else if (engine::Layers::LayerToName(root.Layer()) != LayerNames::EnemyCharacter &&
           engine::Layers::LayerToName(root.Layer()) != LayerNames::PlayerCharacter) {
    report.Add(loaded.file, ObjectPath(root), "the character is on " + LayerName(root.Layer()) + ", not a character layer");
  }

  // Depends on the class, not on the root's layer: a character that is not a PlayerCharacter is
  // held to the enemy ragdoll layer.
  const std::string_view ragdoll = isPlayer ? LayerNames::PlayerRagdoll : LayerNames::EnemyRagdoll;
  for (engine::Collider* collider : root.GetComponentsInChildren<engine::Collider>(true)) {
    engine::SceneObject& body = collider->GetSceneObject();
    // What remains are the solid colliders below the root, the body parts. The root has its own
    // layer check above, and triggers are not body parts.
    if (&body == &root || collider->IsTrigger()) continue;
    if (!body.GetComponent<CollisionEntity>()) report.Add(loaded.file, ObjectPath(body), "body collider has no CollisionEntity");
    ExpectLayer(loaded, body, ragdoll, "the body collider", report);
  }
}

// Colliders of the level itself (not of its characters) are ground, walls and props.
void CheckGround(const LoadedTemplate& loaded, engine::SceneObject& object, Report& report) {
  // Characters and triggers have rules of their own.
  if (object.GetComponent<CharacterBase>()) return;
  // Returning here also leaves out everything below the object, as with characters above, so a
  // trigger's children are not held to the ground rule.
  if (object.GetComponent<TriggerBase>()) return;
  for (engine::Collider* collider : object.GetComponents<engine::Collider>()) {
    if (!collider->IsTrigger()) {
      ExpectLayer(loaded, object, LayerNames::Default, "the level's solid collider", report);
      // The layer belongs to the object, so further solid colliders on it would only repeat the
      // same line.
      break;
    }
  }
  for (engine::Transform* child : object.GetTransform().Children()) CheckGround(loaded, child->GetSceneObject(), report);
}

}  // namespace

void CheckCharacters(const Content& content, Report& report) {
  // Checked once before the templates, because a missing name would also upset the layer
  // comparisons below. This line then points to the cause.
  for (std::string_view layer : {LayerNames::Default, LayerNames::EnemyRagdoll, LayerNames::PlayerRagdoll,
                                 LayerNames::PlayerCharacter, LayerNames::EnemyCharacter}) {
    if (engine::Layers::NameToLayer(layer) < 0) report.Add("(layers)", std::string(layer), "no layer has this name");
  }
  for (const LoadedTemplate& loaded : content.Templates()) {
    for (CharacterBase* character : ComponentsIn<CharacterBase>(loaded.Root())) CheckCharacter(loaded, *character, report);
    // Characters are checked in every template, but the ground rule applies only when the root is
    // a level; solid colliders in a standalone prop are not examined.
    if (loaded.Root().GetComponent<LevelBase>()) CheckGround(loaded, loaded.Root(), report);
  }
}

}  // namespace content_check
