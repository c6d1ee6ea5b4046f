#pragma once
// Writes one reflected field by name, as authored data would; fails the test
// when no field of that name and kind exists.
#include <string_view>

#include <gtest/gtest.h>

#include "engine/assets/field_visitor.h"

namespace testing_support {

template <class T>
void SetField(engine::Reflected& target, std::string_view name, T value) {
  class Setter final : public engine::FieldVisitor {
   public:
    Setter(std::string_view name, T& value) : name_(name), value_(value) {}
    void Visit(std::string_view name, void* field, const engine::FieldType& type) override {
      if (name != name_ || type.kind != engine::FieldTypeOf<T>().kind) return;
      *static_cast<T*>(field) = value_;
      found = true;
    }
    bool found = false;

   private:
    std::string_view name_;
    T& value_;
  };
  Setter setter(name, value);
  target.Reflect(setter);
  ASSERT_TRUE(setter.found) << "no field " << name;
}

}  // namespace testing_support
