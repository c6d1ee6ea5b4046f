#pragma once
// Field reflection. An authored type lists its fields once:
//
//   void Reflect(engine::FieldVisitor& v) override {
//     Base::Reflect(v);
//     v.Field("_speed", _speed);
//     v.Field("_target", _target);
//   }
//
// The same list loads JSON into the object, copies it (for Instantiate), remaps
// references inside a copied tree and prints the object for debugging. Reflect
// must list the same fields in the same order whatever the object's state.
// Supported member types: see field_type.h.
#include <string_view>

#include "engine/assets/field_type.h"

namespace engine {

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void Field(std::string_view name, T& value) {
    Visit(name, &value, FieldTypeOf<T>());
  }

  // One field: its name (empty for a list element), its address and its type.
  virtual void Visit(std::string_view name, void* value, const FieldType& type) = 0;
};

namespace detail {
template <class T>
void VisitElement(FieldVisitor& visitor, T& element) {
  visitor.Field({}, element);
}
}  // namespace detail

}  // namespace engine
