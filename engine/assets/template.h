#pragma once
// A template: a tree of scene objects authored as JSON under assets/Resources
// (e.g. Resources/Prefabs/Enemy.json, loaded as "Prefabs/Enemy"). The file is
// the root object; every object has the same shape, all keys optional:
//
//   {
//     "name": "Enemy",                 default: the file name (root), "Object" (children)
//     "id": 1,                         local id, an integer unique in the file
//     "active": true,
//     "layer": 0,
//     "transform": {"position": [0, 0, 0],        metres, local to the parent
//                   "rotation": [0, 90, 0],       Euler degrees, or a quaternion [x, y, z, w]
//                   "scale": [1, 1, 1]},
//     "components": [
//       {"type": "Mover", "id": 2, "enabled": true,
//        "fields": {"_speed": 2.5, "_target": {"ref": 3},
//                   "_settings": {"asset": "Data/GameSettings"},
//                   "_bullet": {"template": "Prefabs/Bullet"}}}
//     ],
//     "children": [ {object}, ... ]
//   }
//
// Field values: see json_field_loader.h. A reference by id may point at any
// object or component of the same file, before or after it.
//
// A child may instead be a copy of another template (a character placed in a
// level): {"template": "Prefabs/Enemy", ...}. It is named after that template
// unless "name" says otherwise; the other keys apply on top of the copy (the
// transform key by key, components and children added), and "overrides":
// [{"path": "Body/Head", "component": "Patrol", "fields": {...}}] loads fields,
// with this file's ids, into the first component of that class on the object
// at `path` inside the copy (its root when the path is missing or empty).
//
// Parsing happens once per load: the template keeps its objects built and
// filled in as prototypes, in a private world where they are never awoken, and
// Instantiate copies them. A document with a top-level "type" is a settings
// asset, not a template. Errors name the file and the path inside it, e.g.
// "children[2].components[0].fields._speed"; unknown component classes are
// skipped; what cannot be read keeps its default.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/time/time.h"

namespace engine {

class AssetSource;

inline constexpr int kMaxTemplateDepth = 64;          // nested children
inline constexpr size_t kMaxTemplateParts = 100000;   // objects and components together

class Template {
 public:
  struct Origin {
    std::string file;           // for error lines
    std::string resourcePath;   // e.g. "Prefabs/Enemy"; may be empty for templates made in code
    AssetSource* resources = nullptr;  // resolves asset and template paths; null: none resolve
  };

  // Null, with one error, when the text is not JSON or not an object; null
  // without a word when it is a settings asset.
  static std::shared_ptr<const Template> Parse(std::string_view text, const Origin& origin);
  static std::shared_ptr<const Template> FromJson(const nlohmann::json& document, const Origin& origin);

  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& Name() const { return name_; }  // the file name, or the root's name
  const std::string& ResourcePath() const { return resourcePath_; }
  const SceneObject& Root() const { return *root_; }  // the prototype; copy it with Instantiate
  bool RootActive() const { return rootActive_; }     // the authored flag; the prototype itself stays inactive
  int ErrorCount() const { return errors_; }          // errors logged while it was built

 private:
  friend SceneObject& Instantiate(const Template& source, Transform* parent);
  friend SceneObject& InstantiateIn(World& world, const Template& source, Transform* parent);
  Template() = default;

  Time time_;
  World world_{time_};
  SceneObject* root_ = nullptr;
  bool rootActive_ = true;
  std::string name_;
  std::string resourcePath_;
  int errors_ = 0;
};

}  // namespace engine
