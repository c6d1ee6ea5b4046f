#pragma once
// Everything under an assets folder's Resources/, loaded once through the
// game's own Resources, with what each load logged.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/data_asset.h"
#include "engine/assets/resources.h"
#include "engine/assets/template.h"
#include "engine/scene/scene_object.h"

namespace content_check {

// One violation: "<file>: <object>: <message>".
class Report {
 public:
  void Add(const std::string& file, const std::string& object, const std::string& message);
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

struct LoadedTemplate {
  std::string file;  // relative to the assets folder, e.g. "Resources/Levels/Tutorial_01.json"
  std::string path;  // resource path, e.g. "Levels/Tutorial_01"
  std::shared_ptr<const engine::Template> tpl;

  // The prototype tree; the checker only reads it.
  engine::SceneObject& Root() const { return const_cast<engine::SceneObject&>(tpl->Root()); }
};

class Content {
 public:
  // Loads every .json file; a file that does not load, or logs a warning or an
  // error while loading, is reported.
  Content(const std::string& assetsFolder, Report& report);

  const std::vector<LoadedTemplate>& Templates() const { return templates_; }
  const std::vector<std::shared_ptr<engine::DataAsset>>& Assets() const { return assets_; }

 private:
  engine::Resources resources_;
  std::vector<LoadedTemplate> templates_;
  std::vector<std::shared_ptr<engine::DataAsset>> assets_;
};

// "Level/Characters/Enemy_1": the object's names from the template's root down.
std::string ObjectPath(const engine::SceneObject& object);

}  // namespace content_check
