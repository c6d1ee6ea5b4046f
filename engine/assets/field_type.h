/*
 * Describes each supported C++ member type at run time, so that visitors can handle a field
 * through a void pointer. FieldTypeOf builds one FieldType per type on first use, and
 * MakeFieldType picks the kind and fills in the operations at compile time. Those operations cast
 * the void pointer straight back to the C++ type, so a value must always travel with its own
 * FieldType. Lists and records hand their contents back to the visitor, which is how nested data
 * is reached.
 */
#pragma once
// How the field visitors see one C++ member type: a kind plus a small table of
// operations, made once per type. Visitors switch on the kind, so everything
// that depends on the C++ type lives here and nowhere else.
//
// Supported: bool, int32_t, int64_t, uint32_t, float, double, std::string, enums,
// glm::vec2/vec3/vec4/quat, Ref<SceneObject>, Ref<T> (T a Component),
// std::shared_ptr<T> (T a DataAsset), std::shared_ptr<const Template>,
// std::vector of any of these, and records (anything with Reflect(FieldVisitor&)).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/data_asset.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {

class FieldVisitor;
class Template;

// Data may name an enum's values when the enum's own namespace declares
//   constexpr std::span<const engine::EnumName> EnumNames(MyEnum);
// Without it, values are integers only.
struct EnumName {
  // A view, not a copy: the text must outlive every FieldType whose names span refers to it.
  std::string_view name;
  int64_t value;
};

// Enum, Ref, Asset, List and Record each have a matching operations table below. The other kinds,
// Template among them, have none, and a visitor casts the pointer to the C++ type itself.
enum class FieldKind { Bool, Int32, Int64, UInt32, Float, Double, String, Vec2, Vec3, Vec4, Quat, Enum, Ref, Asset, Template, List, Record };

struct FieldType {
  FieldKind kind;
  bool mayHoldRefs;  // lets remapping skip lists of plain values
  // Both pointers must be to the C++ type this FieldType was made for; nothing checks it.
  void (*assign)(void* to, const void* from);

  struct EnumOps {
    int64_t (*get)(const void* value);
    void (*set)(void* value, int64_t number);
    // Empty when the enum declares no EnumNames.
    std::span<const EnumName> names;
  };
  struct RefOps {
    // A function rather than a stored name, so the target's StaticType() is asked only when the
    // name is wanted.
    std::string_view (*targetName)();
    Handle (*get)(const void* ref);
    // False when the target is of another type. A scene object given to a
    // component reference stands for its first component of that type.
    bool (*set)(void* ref, Object* target);
  };
  struct AssetOps {
    const TypeInfo& (*type)();
    const DataAsset* (*get)(const void* pointer);
    // A null asset clears the pointer and counts as success.
    bool (*set)(void* pointer, const std::shared_ptr<DataAsset>& asset);  // false on a type mismatch
  };
  struct ListOps {
    size_t (*size)(const void* list);
    void (*resize)(void* list, size_t size);
    // The element is reached by reference only during the call; a resize may move the elements.
    void (*visitElement)(void* list, size_t index, FieldVisitor& visitor);
  };
  struct RecordOps {
    void (*reflect)(void* record, FieldVisitor& visitor);
  };
  // Only the table that fits the kind is filled in; the function pointers in the others stay null,
  // so check `kind` before calling one.
  EnumOps enumOps{};
  RefOps refOps{};
  AssetOps assetOps{};
  ListOps listOps{};
  RecordOps recordOps{};
};

template <class T>
const FieldType& FieldTypeOf();

namespace detail {

// Field-by-field copy for records that cannot be assigned (such as Reflected ones).
void CopyRecordFields(void* to, const void* from, void (*reflect)(void*, FieldVisitor&));

// Defined in field_visitor.h, where FieldVisitor is complete.
template <class T>
void VisitElement(FieldVisitor& visitor, T& element);

// Depends on T so that the static_assert using it fails only when that branch is really
// instantiated, not whenever the header is read.
template <class T>
constexpr bool kAlwaysFalse = false;

// This trait and the two after it recognise a template and expose its argument, which the branches
// of MakeFieldType then use.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
  using Element = T;
};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
  using Element = T;
};

// Tested on a mutable object, so Reflect need not be const.
template <class T>
concept Record = requires(T& record, FieldVisitor& visitor) { record.Reflect(visitor); };

template <class E>
std::span<const EnumName> EnumNamesOf() {
  // The enum value only selects the overload, which argument-dependent lookup finds in the enum's
  // own namespace.
  if constexpr (requires { EnumNames(E{}); }) {
    return EnumNames(E{});
  } else {
    return {};
  }
}

// Uses the type's own assignment: a vector copies its elements, while a shared_ptr goes on sharing
// the same object.
template <class T>
void Assign(void* to, const void* from) {
  *static_cast<T*>(to) = *static_cast<const T*>(from);
}

// mayHoldRefs is false here even for assets and templates, because remapping concerns only Ref
// fields and these stay shared.
template <class T>
FieldType PlainType(FieldKind kind) {
  return FieldType{kind, false, &Assign<T>};
}

// On failure the reference keeps its old target. A null target is no failure: it clears the
// reference and returns true.
template <class T>
bool SetRef(void* ref, Object* target) {
  auto& typed = *static_cast<Ref<T>*>(ref);
  if (!target) {
    typed.Reset();
    return true;
  }
  T* resolved = nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    resolved = dynamic_cast<SceneObject*>(target);
  } else if (auto* object = dynamic_cast<SceneObject*>(target)) {
    // A scene object without such a component leaves `resolved` null and so fails below.
    resolved = object->GetComponent<T>();
  } else {
    resolved = dynamic_cast<T*>(target);
  }
  if (!resolved) return false;
  typed = Ref<T>(resolved);
  return true;
}

template <class T>
std::string_view RefTargetName() {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return "SceneObject";
  } else {
    return T::StaticType().name;
  }
}

// The order of the branches matters where types overlap: shared_ptr<const Template> must come
// before the general shared_ptr branch, whose static_assert would refuse it. Each T compiles only
// its own branch, so the others may use operations T lacks.
template <class T>
FieldType MakeFieldType() {
  if constexpr (std::is_same_v<T, bool>) {
    return PlainType<T>(FieldKind::Bool);
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return PlainType<T>(FieldKind::Int32);
  } else if constexpr (std::is_same_v<T, int64_t>) {
    return PlainType<T>(FieldKind::Int64);
  } else if constexpr (std::is_same_v<T, uint32_t>) {
    return PlainType<T>(FieldKind::UInt32);
  } else if constexpr (std::is_same_v<T, float>) {
    return PlainType<T>(FieldKind::Float);
  } else if constexpr (std::is_same_v<T, double>) {
    return PlainType<T>(FieldKind::Double);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return PlainType<T>(FieldKind::String);
  } else if constexpr (std::is_same_v<T, glm::vec2>) {
    return PlainType<T>(FieldKind::Vec2);
  } else if constexpr (std::is_same_v<T, glm::vec3>) {
    return PlainType<T>(FieldKind::Vec3);
  } else if constexpr (std::is_same_v<T, glm::vec4>) {
    return PlainType<T>(FieldKind::Vec4);
  } else if constexpr (std::is_same_v<T, glm::quat>) {
    return PlainType<T>(FieldKind::Quat);
  } else if constexpr (std::is_enum_v<T>) {
    FieldType type = PlainType<T>(FieldKind::Enum);
    // Numbers pass through int64_t whatever the enum's underlying type. The setter casts the
    // number it is given without looking it up in the names.
    type.enumOps = {[](const void* v) { return static_cast<int64_t>(*static_cast<const T*>(v)); },
                    [](void* v, int64_t n) { *static_cast<T*>(v) = static_cast<T>(n); }, EnumNamesOf<T>()};
    return type;
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    static_assert(std::is_same_v<Target, SceneObject> || std::is_base_of_v<Component, Target>,
                  "Ref fields point at a SceneObject or a Component");
    // Assigning copies the reference as it is, still naming the original's target; pointing it
    // into a copied tree is the job of RemapReferences.
    FieldType type{FieldKind::Ref, true, &Assign<T>};
    type.refOps = {&RefTargetName<Target>, [](const void* r) { return static_cast<const T*>(r)->GetHandle(); },
                   &SetRef<Target>};
    return type;
  } else if constexpr (std::is_same_v<T, std::shared_ptr<const Template>>) {
    return PlainType<T>(FieldKind::Template);
  } else if constexpr (IsSharedPtr<T>::value) {
    using Element = typename IsSharedPtr<T>::Element;
    static_assert(std::is_base_of_v<DataAsset, Element> && !std::is_const_v<Element>,
                  "shared_ptr fields hold a DataAsset subclass or a const Template");
    FieldType type = PlainType<T>(FieldKind::Asset);
    type.assetOps = {&Element::StaticType,
                     [](const void* p) -> const DataAsset* { return static_cast<const T*>(p)->get(); },
                     [](void* p, const std::shared_ptr<DataAsset>& asset) {
                       auto typed = std::dynamic_pointer_cast<Element>(asset);
                       // A null result from the cast means a wrong class only if `asset` was not
                       // null. In that case the field keeps its old value.
                       if (asset && !typed) return false;
                       *static_cast<T*>(p) = std::move(typed);
                       return true;
                     }};
    return type;
  } else if constexpr (IsVector<T>::value) {
    using Element = typename IsVector<T>::Element;
    // The answer comes from the element type, through any nesting: a list of lists of Ref may hold
    // references, a list of floats may not and is skipped whole.
    FieldType type{FieldKind::List, FieldTypeOf<Element>().mayHoldRefs, &Assign<T>};
    type.listOps = {[](const void* l) { return static_cast<const T*>(l)->size(); },
                    [](void* l, size_t n) { static_cast<T*>(l)->resize(n); },
                    [](void* l, size_t i, FieldVisitor& visitor) {
                      if constexpr (std::is_same_v<Element, bool>) {
                        // vector<bool> hands out proxies, not bool&.
                        auto& list = *static_cast<T*>(l);
                        // The visitor works on a local copy, and writing it back is what makes a
                        // loaded value reach the list.
                        bool value = list[i];
                        VisitElement(visitor, value);
                        list[i] = value;
                      } else {
                        VisitElement(visitor, (*static_cast<T*>(l))[i]);
                      }
                    }};
    return type;
  } else if constexpr (Record<T>) {
    void (*assign)(void*, const void*) = nullptr;
    // The two ways copy different things: assignment takes every member its operator copies, while
    // the fallback takes just the fields Reflect lists.
    if constexpr (std::is_copy_assignable_v<T>) {
      assign = &Assign<T>;
    } else {
      assign = [](void* to, const void* from) {
        CopyRecordFields(to, from, [](void* r, FieldVisitor& v) { static_cast<T*>(r)->Reflect(v); });
      };
    }
    // Always true, because a record's fields are known only by running its Reflect.
    FieldType type{FieldKind::Record, true, assign};
    // The fields' own types are not looked up here, so a record may hold a vector of itself
    // without its FieldType needing itself while being built.
    type.recordOps = {[](void* r, FieldVisitor& v) { static_cast<T*>(r)->Reflect(v); }};
    return type;
  } else {
    static_assert(kAlwaysFalse<T>, "this member type cannot be a reflected field");
  }
}

}  // namespace detail

template <class T>
const FieldType& FieldTypeOf() {
  // A function-local static is built once, even with several threads calling, and its address then
  // identifies the type; FieldCopier compares these addresses.
  static const FieldType type = detail::MakeFieldType<T>();
  return type;
}

}  // namespace engine
