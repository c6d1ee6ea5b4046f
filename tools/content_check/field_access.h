#pragma once
// Reads authored fields by their data names, through the same reflection the
// loader uses, so the checker sees private fields without friends or getters.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/field_visitor.h"
#include "engine/core/reflected.h"

namespace content_check {

// One field: where it lives and how to read it; empty when not found.
struct FieldRef {
  void* value = nullptr;
  const engine::FieldType* type = nullptr;

  explicit operator bool() const { return value != nullptr; }
};

FieldRef FindField(engine::Reflected& target, std::string_view name);
// A field of a record field (e.g. "_startBezierSettings" then "Point1").
FieldRef FindField(FieldRef record, std::string_view name);

std::optional<bool> AsBool(FieldRef field);
std::optional<double> AsNumber(FieldRef field);     // floats and doubles
std::optional<int64_t> AsInteger(FieldRef field);   // integers and enums
std::optional<std::string> AsString(FieldRef field);
// The object or component a Ref points at; null when empty or not a Ref.
engine::Object* AsObject(FieldRef field);
// Whether an asset or template field holds something.
bool HoldsAsset(FieldRef field);

size_t ListSize(FieldRef field);
FieldRef ListElement(FieldRef field, size_t index);

// Every field, records and list elements included; `path` is the data path
// ("cameraInfos[2].FollowSpeed"), `name` the field's own name (for list
// elements, the list's).
using FieldCallback = std::function<void(const std::string& path, std::string_view name, FieldRef field)>;
void ForEachField(engine::Reflected& target, const FieldCallback& callback);

}  // namespace content_check
