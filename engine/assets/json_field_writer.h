#pragma once
// Prints a reflected object's fields as JSON, for logs and debugging. Values use
// the loader's shapes; references print as {"ref": "<object name>"} or
// {"ref": "<object name>/<ComponentClass>"} (live objects have no local ids).
#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"

namespace engine {

class Reflected;

nlohmann::json FieldsToJson(Reflected& object);

template <class R>
nlohmann::json RecordToJson(R& record);

namespace detail {
nlohmann::json FieldsToJson(void* object, void (*reflect)(void*, FieldVisitor&));
}  // namespace detail

template <class R>
nlohmann::json RecordToJson(R& record) {
  return detail::FieldsToJson(&record, FieldTypeOf<R>().recordOps.reflect);
}

}  // namespace engine
