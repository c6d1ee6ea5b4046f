/*
 * Builds a template's prototype tree from parsed JSON. FromJson makes the Template, then a
 * TemplateBuilder fills its private world: BuildObject walks the document recursively, creating
 * objects and components, recording ids and queuing field blocks, and Build loads the queued
 * blocks once the whole tree stands. A nested template is fetched through the asset source and
 * copied into the same world before the child's own keys apply. Problems inside the tree are
 * logged with their path in the file, and building goes on with defaults or without the bad part.
 * The JSON document must outlive the build, since queued blocks point into it.
 */
#include "engine/assets/template.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/asset_source.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/json_document.h"
#include "engine/assets/json_field_loader.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using Json = nlohmann::json;

std::string FileName(const std::string& resourcePath) {
  const size_t slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

// The empty path stands for the root, so a key there gets no leading dot: "name" at the root, but
// "children[2].name" deeper down.
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Builds the prototype tree in two passes: objects and components first, so a
// reference may name an id written later in the file, then every component's fields.
class TemplateBuilder {
 public:
  // loader_ receives the address of ids_ while the map is still empty; BuildObject and
  // BuildComponent fill it before Build calls Load.
  TemplateBuilder(World& world, const Template::Origin& origin)
      : world_(world), loader_(origin.file, origin.resources, &ids_), file_(origin.file), resources_(origin.resources) {}

  SceneObject* Build(const Json& root, const std::string& defaultName, bool& rootActive) {
    SceneObject* object = BuildObject(root, "", nullptr, 0, defaultName, &rootActive);
    // Runs in queue order, so an override of a component added in the same file loads after that
    // component's own fields and replaces what they set.
    for (const PendingFields& pending : pending_) loader_.Load(*pending.fields, pending.path, *pending.component);
    return object;
  }

  int ErrorCount() const { return loader_.ErrorCount(); }

 private:
  struct PendingFields {
    const Json* fields;
    std::string path;
    Component* component;
  };

  static const Json* Find(const Json& node, const char* key) {
    auto it = node.find(key);
    return it == node.end() ? nullptr : &*it;
  }

  void Fail(const std::string& path, const std::string& what, const Json& got) {
    loader_.Error(path, "expected " + what + ", got " + std::string(DescribeJson(got)) + "; default kept");
  }

  // Parts beyond the limit are refused, but only the first one logs: part 100000 passes, 100001
  // logs and 100002 is silent. A nested template counts as one part here, since its contents were
  // counted by its own builder.
  bool CountPart(const std::string& path) {
    if (++parts_ <= kMaxTemplateParts) return true;
    if (parts_ == kMaxTemplateParts + 1) {
      loader_.Error(path, "more than " + std::to_string(kMaxTemplateParts) + " objects and components; the rest skipped");
    }
    return false;
  }

  // emplace leaves an existing entry alone, so the first part to use an id keeps it. A part whose
  // id is refused is still built.
  void RegisterId(const Json& node, const std::string& path, Object& part) {
    const Json* id = Find(node, "id");
    if (!id) return;
    if (!id->is_number_integer()) return Fail(Join(path, "id"), "an integer", *id);
    if (!ids_.emplace(id->get<int64_t>(), &part).second) {
      loader_.Error(Join(path, "id"), "id " + std::to_string(id->get<int64_t>()) + " is used twice; this one ignored");
    }
  }

  // Warnings go straight to the log and leave ErrorCount unchanged, so a misspelt key does not
  // make a template count as having errors.
  static void WarnUnknownKeys(const Json& node, std::initializer_list<std::string_view> known, const std::string& file,
                              const std::string& path) {
    for (const auto& [key, value] : node.items()) {
      bool found = false;
      for (std::string_view k : known) found = found || k == key;
      if (!found) LogWarning(file + ": " + Join(path, key) + ": unknown key; ignored");
    }
  }

  // Returns true only when out was written. A missing key is silent, since keys are optional; a
  // wrong shape is logged, and the caller then leaves the transform's value alone.
  bool ReadVec3(const Json& transform, const char* key, const std::string& path, glm::vec3& out) {
    const Json* node = Find(transform, key);
    if (!node) return false;
    if (node->is_array() && node->size() == 3 && (*node)[0].is_number() && (*node)[1].is_number() &&
        (*node)[2].is_number()) {
      out = {(*node)[0].get<float>(), (*node)[1].get<float>(), (*node)[2].get<float>()};
      return true;
    }
    Fail(Join(path, key), "[x, y, z]", *node);
    return false;
  }

  void ReadTransform(const Json& node, const std::string& path, Transform& transform) {
    if (!node.is_object()) return Fail(path, "an object", node);
    glm::vec3 v;
    if (ReadVec3(node, "position", path, v)) transform.SetLocalPosition(v);
    if (ReadVec3(node, "scale", path, v)) transform.SetLocalScale(v);
    if (const Json* rotation = Find(node, "rotation")) {
      const bool numbers = rotation->is_array() && std::all_of(rotation->begin(), rotation->end(),
                                                                [](const Json& n) { return n.is_number(); });
      if (numbers && rotation->size() == 3) {
        transform.SetLocalEulerAngles({(*rotation)[0].get<float>(), (*rotation)[1].get<float>(), (*rotation)[2].get<float>()});
      } else if (numbers && rotation->size() == 4) {
        // The file writes x, y, z, w but the glm constructor takes w first: [0, 0.7071, 0, 0.7071]
        // becomes w 0.7071 and y 0.7071, a quarter turn about y.
        const glm::quat q((*rotation)[3].get<float>(), (*rotation)[0].get<float>(), (*rotation)[1].get<float>(),
                          (*rotation)[2].get<float>());
        const float length = glm::length(q);
        // A quaternion of almost no length describes no rotation, and one whose length is not
        // finite cannot be used; both leave the present rotation in place.
        if (length > 1e-6f && std::isfinite(length)) transform.SetLocalRotation(q);
        else Fail(Join(path, "rotation"), "a non-zero quaternion", *rotation);
      } else {
        Fail(Join(path, "rotation"), "Euler degrees [x, y, z] or a quaternion [x, y, z, w]", *rotation);
      }
    }
    WarnUnknownKeys(node, {"position", "rotation", "scale"}, file_, path);
  }

  void BuildComponent(const Json& node, const std::string& path, SceneObject& object) {
    if (!node.is_object()) return Fail(path, "a component object", node);
    if (!CountPart(path)) return;
    const Json* type = Find(node, "type");
    if (!type || !type->is_string()) {
      loader_.Error(Join(path, "type"), "expected a component class name; component skipped");
      return;
    }
    const std::string& className = type->get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Get().Find(className);
    std::unique_ptr<Reflected> made;
    // The IsA test guards the static_cast below: a registered class that is not a Component is
    // never created and is reported as unknown.
    if (info && info->IsA(Component::StaticType())) made = TypeRegistry::Get().Create(className);
    if (!made) {
      loader_.Error(Join(path, "type"), "unknown component class \"" + className + "\"; component skipped");
      return;
    }
    std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
    // Ownership moves to the object here. The id table and the field queue keep bare pointers to
    // the component, so it must stay alive until Build ends.
    Component& added = object.AddComponent(std::move(component));
    RegisterId(node, path, added);
    if (const Json* enabled = Find(node, "enabled")) {
      if (enabled->is_boolean()) added.SetEnabled(enabled->get<bool>());
      else Fail(Join(path, "enabled"), "true or false", *enabled);
    }
    if (const Json* fields = Find(node, "fields")) pending_.push_back({fields, Join(path, "fields"), &added});
    WarnUnknownKeys(node, {"type", "id", "enabled", "fields"}, file_, path);
  }

  // A null parent marks the root, the one call that passes activeOut. Depth is 0 at the root, so
  // level 64 is the deepest one built and an object at level 65 is skipped with its whole subtree.
  // Null is returned only when no object was made.
  SceneObject* BuildObject(const Json& node, const std::string& path, Transform* parent, int depth,
                           const std::string& defaultName, bool* activeOut) {
    if (!node.is_object()) {
      Fail(path.empty() ? "(root)" : path, "an object", node);
      return nullptr;
    }
    if (depth > kMaxTemplateDepth) {
      loader_.Error(path, "children nested deeper than " + std::to_string(kMaxTemplateDepth) + " levels; skipped");
      return nullptr;
    }
    if (!CountPart(path.empty() ? "(root)" : path)) return nullptr;

    const Json* nestedPath = Find(node, "template");
    // With Resources as the source, a template that includes itself is refused by the set of loads
    // in progress, and the child becomes an empty object.
    const Template* nested = nestedPath ? LoadNested(*nestedPath, path, parent) : nullptr;
    // The name is settled in steps: the default given by the caller, the nested template's name
    // over that, then the "name" key over both.
    std::string name = nested ? nested->Name() : defaultName;
    if (const Json* n = Find(node, "name")) {
      if (n->is_string()) name = n->get<std::string>();
      else Fail(Join(path, "name"), "a string", *n);
    }
    SceneObject& object = nested ? InstantiateIn(world_, *nested, parent) : world_.CreateObject(name, parent);
    object.SetName(std::move(name));
    // The prototype root stays inactive so nothing in the tree is ever awoken.
    if (!parent) object.SetActive(false);
    RegisterId(node, path, object);

    // A copy keeps its own active state unless this file has a valid "active" key.
    bool active = nested ? object.ActiveSelf() : true;
    if (const Json* a = Find(node, "active")) {
      if (a->is_boolean()) active = a->get<bool>();
      else Fail(Join(path, "active"), "true or false", *a);
    }
    // The root's flag goes out to the caller because the root itself must stay inactive; children
    // take theirs directly.
    if (activeOut) *activeOut = active;
    else object.SetActive(active);

    if (const Json* layer = Find(node, "layer")) {
      // The range is tested as int64_t before narrowing: 4294967297 would become 1 as a 32-bit int
      // and pass.
      if (layer->is_number_integer() && layer->get<int64_t>() >= 0 && layer->get<int64_t>() < 32) {
        object.SetLayer(layer->get<int>());
      } else {
        Fail(Join(path, "layer"), "a layer number from 0 to 31", *layer);
      }
    }
    if (const Json* transform = Find(node, "transform")) ReadTransform(*transform, Join(path, "transform"), object.GetTransform());

    if (const Json* components = Find(node, "components")) {
      if (components->is_array()) {
        for (size_t i = 0; i < components->size(); ++i) {
          BuildComponent((*components)[i], Join(path, "components[" + std::to_string(i) + "]"), object);
        }
      } else {
        Fail(Join(path, "components"), "an array", *components);
      }
    }
    if (const Json* children = Find(node, "children")) {
      if (children->is_array()) {
        for (size_t i = 0; i < children->size(); ++i) {
          BuildObject((*children)[i], Join(path, "children[" + std::to_string(i) + "]"), &object.GetTransform(),
                      depth + 1, "Object", nullptr);
        }
      } else {
        Fail(Join(path, "children"), "an array", *children);
      }
    }
    // Overrides come after components, so they can also name a component that this file has just
    // added to the copy.
    if (const Json* overrides = Find(node, "overrides")) {
      if (!nested) loader_.Error(Join(path, "overrides"), "only a nested template has overrides; ignored");
      else ReadOverrides(*overrides, Join(path, "overrides"), object);
    }
    WarnUnknownKeys(node, {"name", "id", "active", "layer", "transform", "components", "children", "template", "overrides"},
                    file_, path);
    return &object;
  }

  // A child built as a copy of another template; null (logged) when that
  // cannot be had, and the child is then an empty object.
  const Template* LoadNested(const Json& node, const std::string& path, Transform* parent) {
    const std::string at = Join(path, "template");
    if (!parent) {
      loader_.Error(at, "the root cannot be a nested template; ignored");
      return nullptr;
    }
    if (!node.is_string()) {
      Fail(at, "a template's resource path", node);
      return nullptr;
    }
    const std::string& resourcePath = node.get_ref<const std::string&>();
    std::shared_ptr<const Template> loaded = resources_ ? resources_->LoadTemplate(resourcePath) : nullptr;
    if (!loaded) {
      loader_.Error(at, "no template at \"" + resourcePath + "\"; an empty object instead");
      return nullptr;
    }
    // The caller gets a bare pointer, so the builder takes a share to keep the template alive
    // whatever the asset source does with its own.
    nested_.push_back(loaded);
    return loaded.get();
  }

  // {"path": "Body/Head", "component": "CustomPatrol", "fields": {...}}: fields
  // loaded with this file's ids into the first component of that class on the
  // object at `path` inside the nested copy ("" or missing: its root).
  void ReadOverrides(const Json& overrides, const std::string& path, SceneObject& root) {
    if (!overrides.is_array()) return Fail(path, "an array", overrides);
    for (size_t i = 0; i < overrides.size(); ++i) {
      const Json& entry = overrides[i];
      const std::string at = path + "[" + std::to_string(i) + "]";
      if (!entry.is_object()) {
        Fail(at, "an override object", entry);
        continue;
      }
      SceneObject* target = &root;
      // Anything but a missing or empty path must name an object: a number such as 5 finds none
      // and is logged, not taken as the root.
      if (const Json* p = Find(entry, "path"); p && !(p->is_string() && p->get_ref<const std::string&>().empty())) {
        Transform* found = p->is_string() ? root.GetTransform().Find(p->get_ref<const std::string&>()) : nullptr;
        if (!found) {
          loader_.Error(Join(at, "path"), "no object " + p->dump() + " in the nested template; override skipped");
          continue;
        }
        target = &found->GetSceneObject();
      }
      const Json* className = Find(entry, "component");
      Component* component = className && className->is_string()
                                 ? target->GetComponent(className->get_ref<const std::string&>())
                                 : nullptr;
      if (!component) {
        loader_.Error(Join(at, "component"), "no component " + (className ? className->dump() : std::string("(none)")) +
                                                 " on " + target->Name() + "; override skipped");
        continue;
      }
      if (const Json* fields = Find(entry, "fields")) pending_.push_back({fields, Join(at, "fields"), component});
      WarnUnknownKeys(entry, {"path", "component", "fields"}, file_, at);
    }
  }

  World& world_;
  LocalIds ids_;
  JsonFieldLoader loader_;
  std::string file_;
  AssetSource* resources_;
  std::vector<PendingFields> pending_;
  std::vector<std::shared_ptr<const Template>> nested_;  // kept while their copies are made
  size_t parts_ = 0;
};

}  // namespace

Template::~Template() = default;

std::shared_ptr<const Template> Template::Parse(std::string_view text, const Origin& origin) {
  const auto document = ParseJson(text, origin.file);
  return document ? FromJson(*document, origin) : nullptr;
}

// Errors inside the tree do not make this fail: the template is still returned, with the problems
// counted in ErrorCount.
std::shared_ptr<const Template> Template::FromJson(const Json& document, const Origin& origin) {
  if (!document.is_object()) {
    LogError(origin.file + ": expected a template object, got " + std::string(DescribeJson(document)));
    return nullptr;
  }
  if (document.contains("type")) return nullptr;
  // The private constructor rules out std::make_shared.
  std::shared_ptr<Template> result(new Template());
  result->resourcePath_ = origin.resourcePath;
  TemplateBuilder builder(result->world_, origin);
  // The root is not null here: the document is an object, its depth is 0 and it is the first part
  // counted, so the refusals in BuildObject cannot apply. The naming below relies on this.
  result->root_ = builder.Build(document, origin.resourcePath.empty() ? "Object" : FileName(origin.resourcePath),
                                result->rootActive_);
  // With a path, the file name wins over a "name" key: "Prefabs/Enemy" whose root is named "Boss"
  // still has Name() "Enemy", which is also the default name of a child copied from it.
  result->name_ = origin.resourcePath.empty() ? result->root_->Name() : FileName(origin.resourcePath);
  result->errors_ = builder.ErrorCount();
  return result;
}

}  // namespace engine
