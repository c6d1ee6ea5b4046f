#pragma once
// Loads a JSON object of fields into a reflected object or record.
//
// Field values in data:
//   bool true/false; integers (a whole number in range); float/double any number;
//   string; enum an integer or, when the enum has EnumNames, a value's name;
//   vec2/vec3/vec4 [x, y, ...]; quat [x, y, z, w] or Euler degrees [x, y, z];
//   Ref {"ref": id} (an object's or component's local id; an object given to a
//   component reference means its first component of that type) or null;
//   asset {"asset": "Data/GameSettings"} or null; template {"template": "Prefabs/Enemy"} or null;
//   list [elements...]; record {fields...}.
// A field the data leaves out keeps its default. A bad value logs one error
// naming the file, the path inside it and what was expected, and keeps the
// default; a key no field declares is a warning.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"

namespace engine {

class AssetSource;
class Object;
class Reflected;

inline constexpr size_t kMaxListLength = 100000;

using LocalIds = std::unordered_map<int64_t, Object*>;

class JsonFieldLoader final : private FieldVisitor {
 public:
  // `resources` resolves asset and template paths, `ids` local references; either may be null.
  JsonFieldLoader(std::string file, AssetSource* resources, const LocalIds* ids);

  // `path` is where `fields` sits in the file, for error lines ("components[0].fields").
  void Load(const nlohmann::json& fields, std::string path, Reflected& target);
  template <class R>
  void LoadRecord(const nlohmann::json& fields, std::string path, R& record) {
    LoadObject(fields, std::move(path), &record, FieldTypeOf<R>().recordOps.reflect);
  }

  int ErrorCount() const { return errors_; }
  // One error line: "<file>: <path>: <message>", counted.
  void Error(std::string_view path, std::string_view message);

 private:
  struct Scope {
    const nlohmann::json* node;
    std::vector<std::string_view> used;
  };

  void LoadObject(const nlohmann::json& node, std::string path, void* target, void (*reflect)(void*, FieldVisitor&));
  void Visit(std::string_view name, void* value, const FieldType& type) override;
  void LoadValue(const nlohmann::json& node, void* value, const FieldType& type);
  void Expected(std::string_view what, const nlohmann::json& got);
  template <class T>
  void LoadInteger(const nlohmann::json& node, void* value);
  template <int N>
  bool LoadFloats(const nlohmann::json& node, float* out);
  void LoadEnum(const nlohmann::json& node, void* value, const FieldType& type);
  void LoadRef(const nlohmann::json& node, void* value, const FieldType& type);
  void LoadAsset(const nlohmann::json& node, void* value, const FieldType& type);
  void LoadTemplate(const nlohmann::json& node, void* value);
  void RefusedPath(const std::string& resourcePath);
  void LoadList(const nlohmann::json& node, void* value, const FieldType& type);
  void WarnUnknownKeys(const Scope& scope);

  std::string file_;
  AssetSource* resources_;
  const LocalIds* ids_;
  std::string path_;
  std::vector<Scope> scopes_;
  const nlohmann::json* element_ = nullptr;  // set while a list element is visited
  int errors_ = 0;
};

}  // namespace engine
