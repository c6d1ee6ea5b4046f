/*
 * Checks the authored data of level templates and of the location lists that point at them.
 * CheckLevels first walks all templates and assets, sorting out the levels, gathering camera types
 * asked for elsewhere and checking location settings on the way. Only then does it run the part,
 * camera and card checks on each level, because the camera check needs the full set of requested
 * types. Fields are read by name through reflection, and each violation becomes a line in the
 * shared Report.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "camera/camera_controller.h"
#include "camera/camera_types.h"
#include "characters/player_character.h"
#include "engine/assets/template.h"
#include "field_access.h"
#include "level_tree.h"
#include "levels/level_base.h"
#include "levels/level_start_controller.h"
#include "levels/level_targets_controller.h"
#include "levels/locations_settings.h"
#include "rules.h"
#include "world/triggers/key_card_door_trigger.h"
#include "world/triggers/pick_up_key_card_trigger.h"

namespace content_check {
namespace {

// What the level's set-up and tear-down reach through its own fields.
constexpr const char* kLevelParts[] = {
    "_cameraController",       "_levelStartController",  "_targetsController",
    "_flightSlicerController", "_vantrelLevelController", "_characterSlicingLevelController",
    "_finalPoint",             "_ingameSpawnObjectsRoot",
};
// Parts that point back at their level.
constexpr const char* kOwnedParts[] = {
    "_levelStartController", "_targetsController", "_flightSlicerController", "_vantrelLevelController",
    "_characterSlicingLevelController",
};

// Matches on the end of the lower-cased name, so "_winCameraType" and "cameraType" count while
// "cameraTypes" does not. The unsigned char parameter matters: std::tolower is undefined for
// negative char values.
bool NamesCameraType(std::string_view field) {
  std::string lower(field);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.ends_with("cameratype");
}

// Adds the value of each matching string field to the set. Empty values are skipped, so a field
// left blank asks for no camera, and the set folds repeated requests into one.
void CollectCameraTypes(engine::Reflected& reflected, std::set<std::string>& types) {
  ForEachField(reflected, [&](const std::string&, std::string_view name, FieldRef field) {
    if (!NamesCameraType(name)) return;
    if (auto value = AsString(field); value && !value->empty()) types.insert(*value);
  });
}

// Runs the field scan over the components below the root and merges the results into the same set.
void CollectCameraTypes(engine::SceneObject& root, std::set<std::string>& types) {
  for (engine::Component* component : root.GetComponentsInChildren<engine::Component>(true)) {
    CollectCameraTypes(*component, types);
  }
}

// Pairs a level component with the template it came from. Both members are references, so the
// Content being checked must outlive it.
struct Level {
  const LoadedTemplate& loaded;
  LevelBase& level;
  std::string Name() const { return ObjectPath(level.GetSceneObject()); }
};

// Checks what the level refers to in four steps: parts set and inside the level, back pointers,
// the player template, and the start curve. A failed step does not stop the later ones, so one run
// can report several problems for a level.
void CheckParts(const Level& level, Report& report) {
  engine::SceneObject& root = level.loaded.Root();
  for (const char* part : kLevelParts) {
    engine::Object* target = AsObject(FindField(level.level, part));
    // The two reports exclude each other, since a null target cannot be tested for being inside
    // the root.
    if (!target) report.Add(level.loaded.file, level.Name(), std::string(part) + " is not set");
    else if (!IsInside(target, root)) report.Add(level.loaded.file, level.Name(), std::string(part) + " lies outside the level");
  }
  for (const char* part : kOwnedParts) {
    auto* component = dynamic_cast<engine::Component*>(AsObject(FindField(level.level, part)));
    // A part that is not set was already reported by the loop above, as the owned parts all appear
    // in kLevelParts too.
    if (!component) continue;
    // Compares identity, not type: a part that points at another level of the same class is still
    // reported.
    if (AsObject(FindField(*component, "_level")) != &level.level) {
      report.Add(level.loaded.file, ObjectPath(component->GetSceneObject()),
                 component->Type().name + "._level is not its level");
    }
  }

  const FieldRef playerTemplate = FindField(level.level, "_playerTemplate");
  // The field value is an untyped pointer, so the cast is valid only once the kind is known to be
  // Template. A missing field or one of another kind gives null here.
  const auto* player = playerTemplate && playerTemplate.type->kind == engine::FieldKind::Template
                           ? static_cast<const std::shared_ptr<const engine::Template>*>(playerTemplate.value)
                           : nullptr;
  // Two cases share this message: no readable template field, and a field whose shared pointer is
  // empty.
  if (!player || !*player) {
    report.Add(level.loaded.file, level.Name(), "_playerTemplate is not set");
  } else if ((*player)->Root().GetComponents<PlayerCharacter>().empty()) {
    report.Add(level.loaded.file, level.Name(), "_playerTemplate " + (*player)->ResourcePath() + " has no PlayerCharacter on its root");
  }

  // A missing or differently typed start controller skips the curve checks; the missing one is
  // already reported above.
  if (auto* start = dynamic_cast<LevelStartController*>(AsObject(FindField(level.level, "_levelStartController")))) {
    const std::string at = ObjectPath(start->GetSceneObject());
    const FieldRef bezier = FindField(*start, "_startBezierSettings");
    for (const char* point : {"Point1", "Point2", "Point3"}) {
      if (!AsObject(FindField(bezier, point))) report.Add(level.loaded.file, at, std::string("start curve ") + point + " is not set");
    }
    // A value that cannot be read counts as 0, so an absent Amount or _jumpTime is reported just
    // like an authored 0.
    if (AsInteger(FindField(bezier, "Amount")).value_or(0) <= 0) report.Add(level.loaded.file, at, "start curve Amount is not positive");
    if (AsNumber(FindField(*start, "_jumpTime")).value_or(0) <= 0) report.Add(level.loaded.file, at, "_jumpTime is not positive");
  }
}

// Compares the types wanted in this level with those its camera table offers, and reports each
// missing type once.
void CheckCameras(const Level& level, const std::set<std::string>& requested, Report& report) {
  auto* camera = dynamic_cast<CameraController*>(AsObject(FindField(level.level, "_cameraController")));
  if (!camera) return;  // reported with the parts
  // Works on a copy, so types asked for inside one level do not become demands on the next.
  std::set<std::string> wanted = requested;
  CollectCameraTypes(level.loaded.Root(), wanted);
  std::set<std::string> present;
  // The entries' own field is called "Type", which NamesCameraType does not match, so the table
  // does not count as asking for what it offers.
  const FieldRef infos = FindField(*camera, "cameraInfos");
  for (size_t i = 0; i < ListSize(infos); ++i) {
    if (auto type = AsString(FindField(ListElement(infos, i), "Type"))) present.insert(*type);
  }
  for (const std::string& type : wanted) {
    if (!present.contains(type)) {
      report.Add(level.loaded.file, ObjectPath(camera->GetSceneObject()), "camera table has no \"" + type + "\"");
    }
  }
}

// Counts the key cards by type first, then compares each door condition with the level's total for
// that type. With two active cards of type 1, a condition of Count 3 is reported as asking for 3
// where the level has 2.
void CheckDoorCards(const Level& level, Report& report) {
  engine::SceneObject& root = level.loaded.Root();
  std::map<int64_t, int64_t> cards;
  for (PickUpKeyCardTrigger* pickUp : ComponentsIn<PickUpKeyCardTrigger>(root)) {
    // Only pick-ups authored as active are counted. An unreadable card type counts as type 0, the
    // same fallback the door conditions use, so the two sides stay comparable.
    if (IsAuthoredActive(pickUp->GetSceneObject())) ++cards[AsInteger(FindField(*pickUp, "_keyCardType")).value_or(0)];
  }
  for (KeyCardDoorTrigger* door : ComponentsIn<KeyCardDoorTrigger>(root)) {
    const FieldRef conditions = FindField(*door, "_openConditions");
    for (size_t i = 0; i < ListSize(conditions); ++i) {
      const int64_t type = AsInteger(FindField(ListElement(conditions, i), "Type")).value_or(0);
      const int64_t count = AsInteger(FindField(ListElement(conditions, i), "Count")).value_or(0);
      // Indexing the map adds a zero entry for a type without pick-ups, so the message can print
      // "has 0". A condition with Count 0 always passes.
      if (cards[type] < count) {
        report.Add(level.loaded.file, ObjectPath(door->GetSceneObject()),
                   "asks for " + std::to_string(count) + " cards of type " + std::to_string(type) + ", the level has " +
                       std::to_string(cards[type]));
      }
    }
  }
}

// Every location has levels, there is a regular location to cycle through, and
// each level entry names a level template.
void CheckLocations(const LocationsSettings& settings, Report& report) {
  const std::string file = "Resources/" + settings.ResourcePath() + ".json";
  if (settings.LocationInfos().empty()) report.Add(file, "_locationInfos", "no regular location to cycle through");
  // Both lists get the same checks on their entries, while only the regular list above must not be
  // empty.
  for (const auto* list : {&settings.TutorialLocationInfos(), &settings.LocationInfos()}) {
    for (const LocationInfo& location : *list) {
      if (location.LocationLevels.empty()) report.Add(file, location.LocationName, "the location has no levels");
      for (size_t i = 0; i < location.LocationLevels.size(); ++i) {
        const auto& level = location.LocationLevels[i].LevelTemplate;
        // The index in the message counts from zero. The null test must come first, because the
        // next branch reads the template's root.
        if (!level) {
          report.Add(file, location.LocationName, "level " + std::to_string(i) + " has no template");
        } else if (!level->Root().GetComponent<LevelBase>()) {
          report.Add(file, location.LocationName, level->ResourcePath() + " has no level component on its root");
        }
      }
    }
  }
}

}  // namespace

// Works in two passes. A template or asset late in the content may ask for a camera type that an
// earlier level must offer, so no level is checked until everything else has been read.
void CheckLevels(const Content& content, Report& report) {
  // Types asked for outside the levels: the state entities, the levels manager's win camera...
  std::set<std::string> requested{std::string(CameraTypes::ThirdPersonCamera)};
  std::vector<Level> levels;
  for (const LoadedTemplate& loaded : content.Templates()) {
    // A level's own requests are left out of the shared set, as CheckCameras collects them for
    // that level alone. Templates without a level component on the root add theirs for every
    // level.
    if (LevelBase* level = loaded.Root().GetComponent<LevelBase>()) levels.push_back({loaded, *level});
    else CollectCameraTypes(loaded.Root(), requested);
  }
  for (const auto& asset : content.Assets()) {
    CollectCameraTypes(*asset, requested);
    if (const auto* locations = dynamic_cast<const LocationsSettings*>(asset.get())) CheckLocations(*locations, report);
  }

  for (const Level& level : levels) {
    CheckParts(level, report);
    CheckCameras(level, requested, report);
    CheckDoorCards(level, report);
  }
}

}  // namespace content_check
