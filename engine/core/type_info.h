#pragma once
// Run-time class names for reflected types (components, settings assets, records).
// Data (templates) and log lines name classes; lookups test is-a against the
// registered chain of bases.
//
// In a class body:   ENGINE_TYPE(MyComponent)
// In its .cpp file:  ENGINE_DEFINE_TYPE(MyComponent, BaseClass)        concrete
//                    ENGINE_DEFINE_ABSTRACT_TYPE(MyComponent, BaseClass) no factory
// Libraries are linked whole, so every defined type is registered before main.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Reflected;

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::unique_ptr<Reflected> (*create)() = nullptr;  // null for abstract types

  bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
 public:
  static TypeRegistry& Get();
  void Register(const TypeInfo& type);
  const TypeInfo* Find(std::string_view name) const;
  // Null when the name is unknown or abstract.
  std::unique_ptr<Reflected> Create(std::string_view name) const;
  std::vector<const TypeInfo*> All() const { return types_; }

 private:
  std::vector<const TypeInfo*> types_;
};

namespace detail {
struct TypeRegistrar {
  explicit TypeRegistrar(const TypeInfo& type) { TypeRegistry::Get().Register(type); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_TYPE(Class)                             \
 public:                                               \
  static const ::engine::TypeInfo& StaticType();       \
  const ::engine::TypeInfo& Type() const override { return StaticType(); }

#define ENGINE_DEFINE_TYPE_IMPL(Class, Base, Factory)                             \
  const ::engine::TypeInfo& Class::StaticType() {                                 \
    static const ::engine::TypeInfo type{#Class, &Base::StaticType(), Factory};   \
    return type;                                                                  \
  }                                                                               \
  static const ::engine::detail::TypeRegistrar class_registrar_##Class{Class::StaticType()};

#define ENGINE_DEFINE_TYPE(Class, Base) \
  ENGINE_DEFINE_TYPE_IMPL(Class, Base, []() -> std::unique_ptr<::engine::Reflected> { return std::make_unique<Class>(); })

#define ENGINE_DEFINE_ABSTRACT_TYPE(Class, Base) ENGINE_DEFINE_TYPE_IMPL(Class, Base, nullptr)
