#include "engine/assets/template.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Builds the prototype tree in two passes: objects and components first, so a
// reference may name an id written later in the file, then every component's fields.
class TemplateBuilder {
 public:
  TemplateBuilder(World& world, const Template::Origin& origin)
      : world_(world), loader_(origin.file, origin.resources, &ids_), file_(origin.file) {}

  SceneObject* Build(const Json& root, const std::string& defaultName, bool& rootActive) {
    SceneObject* object = BuildObject(root, "", nullptr, 0, defaultName, &rootActive);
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

  bool CountPart(const std::string& path) {
    if (++parts_ <= kMaxTemplateParts) return true;
    if (parts_ == kMaxTemplateParts + 1) {
      loader_.Error(path, "more than " + std::to_string(kMaxTemplateParts) + " objects and components; the rest skipped");
    }
    return false;
  }

  void RegisterId(const Json& node, const std::string& path, Object& part) {
    const Json* id = Find(node, "id");
    if (!id) return;
    if (!id->is_number_integer()) return Fail(Join(path, "id"), "an integer", *id);
    if (!ids_.emplace(id->get<int64_t>(), &part).second) {
      loader_.Error(Join(path, "id"), "id " + std::to_string(id->get<int64_t>()) + " is used twice; this one ignored");
    }
  }

  static void WarnUnknownKeys(const Json& node, std::initializer_list<std::string_view> known, const std::string& file,
                              const std::string& path) {
    for (const auto& [key, value] : node.items()) {
      bool found = false;
      for (std::string_view k : known) found = found || k == key;
      if (!found) LogWarning(file + ": " + Join(path, key) + ": unknown key; ignored");
    }
  }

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
        const glm::quat q((*rotation)[3].get<float>(), (*rotation)[0].get<float>(), (*rotation)[1].get<float>(),
                          (*rotation)[2].get<float>());
        const float length = glm::length(q);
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
    if (info && info->IsA(Component::StaticType())) made = TypeRegistry::Get().Create(className);
    if (!made) {
      loader_.Error(Join(path, "type"), "unknown component class \"" + className + "\"; component skipped");
      return;
    }
    std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
    Component& added = object.AddComponent(std::move(component));
    RegisterId(node, path, added);
    if (const Json* enabled = Find(node, "enabled")) {
      if (enabled->is_boolean()) added.SetEnabled(enabled->get<bool>());
      else Fail(Join(path, "enabled"), "true or false", *enabled);
    }
    if (const Json* fields = Find(node, "fields")) pending_.push_back({fields, Join(path, "fields"), &added});
    WarnUnknownKeys(node, {"type", "id", "enabled", "fields"}, file_, path);
  }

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

    std::string name = defaultName;
    if (const Json* n = Find(node, "name")) {
      if (n->is_string()) name = n->get<std::string>();
      else Fail(Join(path, "name"), "a string", *n);
    }
    SceneObject& object = world_.CreateObject(std::move(name), parent);
    // The prototype root stays inactive so nothing in the tree is ever awoken.
    if (!parent) object.SetActive(false);
    RegisterId(node, path, object);

    bool active = true;
    if (const Json* a = Find(node, "active")) {
      if (a->is_boolean()) active = a->get<bool>();
      else Fail(Join(path, "active"), "true or false", *a);
    }
    if (activeOut) *activeOut = active;
    else object.SetActive(active);

    if (const Json* layer = Find(node, "layer")) {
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
    WarnUnknownKeys(node, {"name", "id", "active", "layer", "transform", "components", "children"}, file_, path);
    return &object;
  }

  World& world_;
  LocalIds ids_;
  JsonFieldLoader loader_;
  std::string file_;
  std::vector<PendingFields> pending_;
  size_t parts_ = 0;
};

}  // namespace

Template::~Template() = default;

std::shared_ptr<const Template> Template::Parse(std::string_view text, const Origin& origin) {
  const auto document = ParseJson(text, origin.file);
  return document ? FromJson(*document, origin) : nullptr;
}

std::shared_ptr<const Template> Template::FromJson(const Json& document, const Origin& origin) {
  if (!document.is_object()) {
    LogError(origin.file + ": expected a template object, got " + std::string(DescribeJson(document)));
    return nullptr;
  }
  if (document.contains("type")) return nullptr;
  std::shared_ptr<Template> result(new Template());
  result->resourcePath_ = origin.resourcePath;
  TemplateBuilder builder(result->world_, origin);
  result->root_ = builder.Build(document, origin.resourcePath.empty() ? "Object" : FileName(origin.resourcePath),
                                result->rootActive_);
  result->name_ = origin.resourcePath.empty() ? result->root_->Name() : FileName(origin.resourcePath);
  result->errors_ = builder.ErrorCount();
  return result;
}

}  // namespace engine
