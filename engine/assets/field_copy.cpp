/*
 * Copies reflected objects by running Reflect several times with different visitors, then
 * redirects references in a copied tree. FieldCopier matches fields by position and type, not by
 * name, so Reflect must list them in the same order on both sides. RemapReferences is a separate
 * pass over the finished copy and needs an ObjectRemap that already holds the copied objects.
 */
#include "engine/assets/field_copy.h"

#include "engine/core/reflected.h"

namespace engine {
namespace {

// The pointer must have been made from a Reflected*, as Copy does; one made from a derived pointer
// could be off by the base's offset.
void ReflectObject(void* object, FieldVisitor& visitor) { static_cast<Reflected*>(object)->Reflect(visitor); }

}  // namespace

bool FieldCopier::Copy(Reflected& from, Reflected& to) { return CopyRecord(&from, &to, &ReflectObject); }

// Runs in three passes: collect the source's values, compare the target's field types with them,
// then assign. Nothing is written until the whole list has matched, so a mismatch leaves the
// target untouched.
bool FieldCopier::CopyRecord(void* from, void* to, void (*reflect)(void*, FieldVisitor&)) {
  sources_.clear();
  {
    struct Collector final : FieldVisitor {
      std::vector<Source>* out;
      void Visit(std::string_view, void* value, const FieldType& type) override { out->push_back({value, &type}); }
    } collector;
    collector.out = &sources_;
    reflect(from, collector);
  }
  struct Check final : FieldVisitor {
    const Source* next;
    const Source* end;
    bool same = true;
    void Visit(std::string_view, void*, const FieldType& type) override {
      // Comparing addresses is enough because FieldTypeOf keeps one FieldType per C++ type.
      if (next == end || next->type != &type) same = false;
      else ++next;
    }
  } check;
  check.next = sources_.data();
  check.end = sources_.data() + sources_.size();
  reflect(to, check);
  bool copied = false;
  // The second test catches a target that lists fewer fields than the source.
  if (check.same && check.next == check.end) {
    struct Assigner final : FieldVisitor {
      const Source* next;
      // Relies on Reflect listing the same fields as in the check pass, since `next` has no bound
      // here.
      void Visit(std::string_view, void* value, const FieldType& type) override { type.assign(value, (next++)->value); }
    } assigner;
    assigner.next = sources_.data();
    reflect(to, assigner);
    copied = true;
  }
  return copied;
}

namespace {

class ReferenceRemapper final : public FieldVisitor {
 public:
  explicit ReferenceRemapper(const ObjectRemap& remap) : remap_(remap) {}

  void Visit(std::string_view, void* value, const FieldType& type) override {
    if (!type.mayHoldRefs) return;
    switch (type.kind) {
      case FieldKind::Ref:
        // Find returns null for a target outside the copied tree, and the reference then keeps
        // pointing at the original.
        if (Object* copy = remap_.Find(type.refOps.get(value))) type.refOps.set(value, copy);
        return;
      case FieldKind::List: {
        const size_t size = type.listOps.size(value);
        // Elements come back through Visit, so nested lists and records are followed to any depth.
        for (size_t i = 0; i < size; ++i) type.listOps.visitElement(value, i, *this);
        return;
      }
      case FieldKind::Record: type.recordOps.reflect(value, *this); return;
      default: return;
    }
  }

 private:
  const ObjectRemap& remap_;
};

}  // namespace

void RemapReferences(Reflected& target, const ObjectRemap& remap) {
  ReferenceRemapper remapper(remap);
  target.Reflect(remapper);
}

namespace detail {

void CopyRecordFields(void* to, const void* from, void (*reflect)(void*, FieldVisitor&)) {
  // A copier of its own is needed: this can run from `assign` while an outer copier is still
  // walking its sources_.
  FieldCopier copier;
  // Reflect needs a mutable object; reading through it leaves `from` unchanged.
  copier.CopyRecord(const_cast<void*>(from), to, reflect);
}

}  // namespace detail
}  // namespace engine
