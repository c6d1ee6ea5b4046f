#pragma once
// Copying reflected objects field by field, and pointing the references of a
// copied tree at the copy. Values are assigned whole (lists and records by
// their own copy), shared assets and templates stay shared.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/assets/field_visitor.h"

namespace engine {

class Reflected;

// Original -> copy, for every scene object and component of a copied tree.
class ObjectRemap {
 public:
  void Reserve(size_t count) { map_.reserve(count); }
  void Add(const Object& original, Object& copy) { map_[Key(original.GetHandle())] = &copy; }
  // The copy of `original`, or null when it lies outside the copied tree.
  Object* Find(Handle original) const {
    auto it = map_.find(Key(original));
    return it == map_.end() ? nullptr : it->second;
  }

 private:
  static uint64_t Key(Handle h) { return (uint64_t{h.index} << 32) | h.generation; }
  std::unordered_map<uint64_t, Object*> map_;
};

// Copies every field `from` lists into `to`; both must be of the same class.
// Reused between calls so copying a big tree allocates little.
class FieldCopier {
 public:
  // False (and nothing copied) when the two list different fields.
  bool Copy(Reflected& from, Reflected& to);
  bool CopyRecord(void* from, void* to, void (*reflect)(void*, FieldVisitor&));

 private:
  struct Source {
    const void* value;
    const FieldType* type;
  };
  std::vector<Source> sources_;
};

// Points every reference in `target`'s fields (lists and records included) that
// names an original in `remap` at its copy; other references stay as they are.
void RemapReferences(Reflected& target, const ObjectRemap& remap);

}  // namespace engine
