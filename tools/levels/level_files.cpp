#include "level_files.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "level_builder.h"
#include "locations.h"

namespace levels {
namespace {

// Four decimals are finer than anything authored here, and keep the files readable.
void Round(Json& json) {
  if (json.is_number_float()) {
    json = std::round(json.get<double>() * 1e4) / 1e4;
  } else if (json.is_structured()) {
    for (Json& child : json) Round(child);
  }
}

std::string Text(Json json) {
  Round(json);
  return json.dump(1) + "\n";
}

}  // namespace

std::map<std::string, std::string> LevelFiles() {
  std::map<std::string, std::string> files;
  files["Data/Levels/LocationsSettings"] = Text(LocationsSettingsDocument());
  // The blue card and its door, beside the hand-made red ones.
  files["Materials/Levels/KeyCardBlue"] = Text(MaterialDocument({0.2f, 0.45f, 0.98f, 1}));
  files["Materials/Levels/DoorBlue"] = Text(MaterialDocument({0.16f, 0.34f, 0.8f, 1}));
  for (const auto* group : {&TutorialLocations(), &RegularLocations()}) {
    for (const Location& location : *group) {
      const LevelLook& look = location.look;
      if (look.writesMaterials) {
        files[look.Material("Ground")] = Text(MaterialDocument(look.ground));
        files[look.Material("Wall")] = Text(MaterialDocument(look.wall));
        files[look.Material("Edge")] = Text(MaterialDocument(look.edge));
        files[look.Material("Prop")] = Text(MaterialDocument(look.prop));
      }
      for (const LevelEntry& level : location.levels) {
        if (!level.recipe) continue;
        LevelBuilder builder(level.name, look);
        level.recipe(builder);
        files["Levels/" + level.name] = Text(builder.Finish());
      }
    }
  }
  return files;
}

int WriteLevelFiles(const std::string& assetsFolder) {
  int written = 0;
  for (const auto& [path, text] : LevelFiles()) {
    const std::filesystem::path file = std::filesystem::path(assetsFolder) / "Resources" / (path + ".json");
    std::ifstream in(file, std::ios::binary);
    std::stringstream old;
    if (in) old << in.rdbuf();
    if (in && old.str() == text) continue;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      std::cerr << "cutline-levels: cannot write " << file << "\n";
      return -1;
    }
    ++written;
  }
  return written;
}

}  // namespace levels
