/*
 * Checks each CustomPatrol in the templates: its route has points, its delay is not negative, and
 * its accuracy suits the character's mover. The last check follows references from the patrol to
 * its character and on to the movement controller, and stops where that chain ends.
 */
#include <string>

#include "characters/vision/custom_patrol.h"
#include "field_access.h"
#include "level_tree.h"
#include "rules.h"

namespace content_check {
namespace {

constexpr int64_t kNoPatrol = 0;  // CustomEnemyPatrolType::None

void CheckPatrol(const LoadedTemplate& loaded, CustomPatrol& patrol, Report& report) {
  const std::string at = ObjectPath(patrol.GetSceneObject());
  const int64_t type = AsInteger(FindField(patrol, "_type")).value_or(kNoPatrol);
  const FieldRef targets = FindField(patrol, "_patrolTargets");
  // Route points matter only when a patrol type is chosen; an unreadable type counts as none. The
  // wait delay is checked either way.
  if (type != kNoPatrol) {
    if (ListSize(targets) == 0) report.Add(loaded.file, at, "the patrol route has no points");
    for (size_t i = 0; i < ListSize(targets); ++i) {
      if (!AsObject(ListElement(targets, i))) report.Add(loaded.file, at, "patrol point " + std::to_string(i) + " is not set");
    }
  }
  if (AsNumber(FindField(patrol, "_waitDelay")).value_or(0) < 0) report.Add(loaded.file, at, "_waitDelay is negative");

  auto* character = dynamic_cast<engine::Component*>(AsObject(FindField(patrol, "_character")));
  if (!character) {
    report.Add(loaded.file, at, "CustomPatrol._character is not set");
    return;
  }
  auto* movement = dynamic_cast<engine::Component*>(AsObject(FindField(*character, "_movementController")));
  // Stays empty both when there is no movement controller and when the controller lacks this
  // field.
  const auto minDistance = movement ? AsNumber(FindField(*movement, "_minDistanceToTarget")) : std::nullopt;
  if (!minDistance) return;  // not an enemy mover; the character rules report a missing one
  const double accuracy = AsNumber(FindField(patrol, "_moveAccuracy")).value_or(0);
  // With _moveAccuracy 0.1 and a minimum distance of 0.5 the patrol is reported; equal values
  // pass. A missing accuracy counts as 0.
  if (accuracy < *minDistance) {
    report.Add(loaded.file, at,
               "_moveAccuracy " + std::to_string(accuracy) + " is below the mover's _minDistanceToTarget " +
                   std::to_string(*minDistance) + ": its points are never reached");
  }
}

}  // namespace

void CheckPatrols(const Content& content, Report& report) {
  for (const LoadedTemplate& loaded : content.Templates()) {
    for (CustomPatrol* patrol : ComponentsIn<CustomPatrol>(loaded.Root())) CheckPatrol(loaded, *patrol, report);
  }
}

}  // namespace content_check
