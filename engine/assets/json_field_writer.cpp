/*
 * Turns a reflected object into JSON for people to read. FieldsToJson runs the Reflect list
 * against a JsonFieldWriter, whose Visit converts each value with Write and stores it in the
 * current container. Lists and records recurse with a new writer on a container of their own. Most
 * shapes match what JsonFieldLoader takes, but references are written as names instead of ids, so
 * that loader would refuse them.
 */
#include "engine/assets/json_field_writer.h"

#include "engine/assets/template.h"
#include "engine/core/reflected.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

using Json = nlohmann::json;

Json Floats(const float* values, int count) {
  Json array = Json::array();
  for (int i = 0; i < count; ++i) array.push_back(values[i]);
  return array;
}

// An object gives its name and a component gives its name and type, such as "Player/Health".
Json DescribeTarget(Object* target) {
  if (!target) return nullptr;
  if (auto* object = dynamic_cast<SceneObject*>(target)) return object->Name();
  if (auto* component = dynamic_cast<Component*>(target)) return component->Name() + "/" + component->Type().name;
  return nullptr;
}

class JsonFieldWriter final : public FieldVisitor {
 public:
  explicit JsonFieldWriter(Json& out) : out_(&out) {}

  void Visit(std::string_view name, void* value, const FieldType& type) override {
    Json json = Write(value, type);
    // The container decides: list elements arrive without a name and are appended, while fields
    // are stored under theirs.
    if (out_->is_array()) out_->push_back(std::move(json));
    else (*out_)[std::string(name)] = std::move(json);
  }

 private:
  Json Write(void* value, const FieldType& type) {
    switch (type.kind) {
      case FieldKind::Bool: return *static_cast<bool*>(value);
      case FieldKind::Int32: return *static_cast<int32_t*>(value);
      case FieldKind::Int64: return *static_cast<int64_t*>(value);
      case FieldKind::UInt32: return *static_cast<uint32_t*>(value);
      case FieldKind::Float: return *static_cast<float*>(value);
      case FieldKind::Double: return *static_cast<double*>(value);
      case FieldKind::String: return *static_cast<std::string*>(value);
      case FieldKind::Vec2: return Floats(&static_cast<glm::vec2*>(value)->x, 2);
      case FieldKind::Vec3: return Floats(&static_cast<glm::vec3*>(value)->x, 3);
      case FieldKind::Vec4: return Floats(&static_cast<glm::vec4*>(value)->x, 4);
      case FieldKind::Quat: {
        const glm::quat q = *static_cast<glm::quat*>(value);
        // Spelled out by component to keep w last, the order the loader reads: the identity gives
        // [0, 0, 0, 1].
        return Json::array({q.x, q.y, q.z, q.w});
      }
      case FieldKind::Enum: {
        const int64_t number = type.enumOps.get(value);
        // The first name with this value wins when several share it; a value without a name is
        // written as its number.
        for (const EnumName& name : type.enumOps.names) {
          if (name.value == number) return std::string(name.name);
        }
        return number;
      }
      case FieldKind::Ref: {
        Object* target = Object::Resolve(type.refOps.get(value));
        // The inner braces form a key and value pair, which makes this an object with one member
        // rather than an array.
        return target ? Json{{"ref", DescribeTarget(target)}} : Json(nullptr);
      }
      case FieldKind::Asset: {
        const DataAsset* asset = type.assetOps.get(value);
        return asset ? Json{{"asset", asset->ResourcePath()}} : Json(nullptr);
      }
      case FieldKind::Template: {
        const auto& pointer = *static_cast<std::shared_ptr<const Template>*>(value);
        return pointer ? Json{{"template", pointer->ResourcePath()}} : Json(nullptr);
      }
      case FieldKind::List: {
        Json list = Json::array();
        // Writes into the local array, so list must stay alive until the loop ends; an empty list
        // gives [].
        JsonFieldWriter writer(list);
        const size_t size = type.listOps.size(value);
        for (size_t i = 0; i < size; ++i) type.listOps.visitElement(value, i, writer);
        return list;
      }
      case FieldKind::Record: return detail::FieldsToJson(value, type.recordOps.reflect);
    }
    return nullptr;
  }

  // Not owned; the container must outlive the writer.
  Json* out_;
};

}  // namespace

namespace detail {
Json FieldsToJson(void* object, void (*reflect)(void*, FieldVisitor&)) {
  // Starts as an object so that a type without fields gives {} instead of null.
  Json out = Json::object();
  JsonFieldWriter writer(out);
  reflect(object, writer);
  return out;
}
}  // namespace detail

// Passes a Reflected* through the void*, matching the cast in the lambda.
Json FieldsToJson(Reflected& object) {
  return detail::FieldsToJson(&object, [](void* o, FieldVisitor& v) { static_cast<Reflected*>(o)->Reflect(v); });
}

}  // namespace engine
