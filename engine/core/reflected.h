#pragma once
// Base of every type that data names by class: components, settings assets and
// authored records. Each declares its fields once, in Reflect, by the names the
// data uses; loading, copying and debug printing all go through that one list.
#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace engine {

class FieldVisitor;  // engine/assets

class Reflected : public Object {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }

  // Subclasses call their base's Reflect first.
  virtual void Reflect(FieldVisitor&) {}
};

}  // namespace engine
