/*
 * Collects settings, material and level documents as JSON text in one map keyed by resource path,
 * running each level's recipe on a builder, then passes the whole map to the writer.
 */
#include "level_files.h"

#include "generated_files.h"
#include "level_builder.h"
#include "locations.h"

namespace levels {

using generated_files::JsonText;

std::map<std::string, std::string> LevelFiles() {
  std::map<std::string, std::string> files;
  files["Data/Levels/LocationsSettings"] = JsonText(LocationsSettingsDocument());
  // The blue card and its door, beside the hand-made red ones.
  files["Materials/Levels/KeyCardBlue"] = JsonText(MaterialDocument({0.2f, 0.45f, 0.98f, 1}));
  files["Materials/Levels/DoorBlue"] = JsonText(MaterialDocument({0.16f, 0.34f, 0.8f, 1}));
  for (const auto* group : {&TutorialLocations(), &RegularLocations()}) {
    for (const Location& location : *group) {
      const LevelLook& look = location.look;
      if (look.writesMaterials) {
        files[look.Material("Ground")] = JsonText(MaterialDocument(look.ground));
        files[look.Material("Wall")] = JsonText(MaterialDocument(look.wall));
        files[look.Material("Edge")] = JsonText(MaterialDocument(look.edge));
        files[look.Material("Prop")] = JsonText(MaterialDocument(look.prop));
      }
      for (const LevelEntry& level : location.levels) {
        // An entry without a recipe adds no level document; its location's materials are
        // unaffected.
        if (!level.recipe) continue;
        // A new builder per level restarts ids at 100 and the cursor at z = -6. It keeps a
        // reference to the look, which must outlive it.
        LevelBuilder builder(level.name, look);
        level.recipe(builder);
        // Names must be unique across both groups, since a repeated one replaces the earlier
        // level.
        files["Levels/" + level.name] = JsonText(builder.Finish());
      }
    }
  }
  return files;
}

int WriteLevelFiles(const std::string& assetsFolder) {
  return generated_files::WriteChangedResources(assetsFolder, LevelFiles(), ".json", "cutline-levels");
}

}  // namespace levels
