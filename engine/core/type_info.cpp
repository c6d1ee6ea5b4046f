/*
 * Keeps a process-wide list of type descriptions that static registrars fill, and answers lookups
 * and creation by name from it. Each type has a single static TypeInfo, so IsA compares addresses
 * while it climbs the base chain.
 */
#include "engine/core/type_info.h"

#include "engine/core/log.h"
#include "engine/core/reflected.h"

namespace engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type; type = type->base) {
    if (type == &other) return true;
  }
  return false;
}

TypeRegistry& TypeRegistry::Get() {
  // Built on first use, so registrars can run in any order across files.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::Register(const TypeInfo& type) {
  // The first type under a name keeps it.
  if (const TypeInfo* existing = Find(type.name); existing && existing != &type) {
    LogError("Type registered twice: " + type.name);
    return;
  }
  types_.push_back(&type);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const TypeInfo* type : types_) {
    if (type->name == name) return type;
  }
  return nullptr;
}

std::unique_ptr<Reflected> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* type = Find(name);
  return type && type->create ? type->create() : nullptr;
}

}  // namespace engine

namespace engine {

const TypeInfo& Reflected::StaticType() {
  static const TypeInfo type{"Reflected", nullptr, nullptr};
  return type;
}
static const detail::TypeRegistrar reflected_registrar{Reflected::StaticType()};

}  // namespace engine
