/*
 * Looks up and walks reflected fields with small visitors that record a pointer to the value and
 * its type as a FieldRef. The As... readers check the kind before they touch the memory, and
 * answer with an empty result on a mismatch, so lookups can be chained without testing each step.
 * A FieldRef owns nothing and is usable only while the object it came from lives and keeps the
 * value in place.
 */
#include "field_access.h"

#include "engine/assets/template.h"
#include "engine/core/object.h"
#include "engine/scene/ref.h"

namespace content_check {
namespace {

using engine::FieldKind;
using engine::FieldType;

class Finder final : public engine::FieldVisitor {
 public:
  explicit Finder(std::string_view name) : name_(name) {}
  void Visit(std::string_view name, void* value, const FieldType& type) override {
    // The first field of that name wins; later ones are ignored.
    if (!found_.value && name == name_) found_ = {value, &type};
  }
  FieldRef Found() const { return found_; }

 private:
  std::string_view name_;
  FieldRef found_;
};

// Catches the single value that visitElement presents; the name does not matter here.
class Element final : public engine::FieldVisitor {
 public:
  void Visit(std::string_view, void* value, const FieldType& type) override { found_ = {value, &type}; }
  FieldRef Found() const { return found_; }

 private:
  FieldRef found_;
};

class Walker final : public engine::FieldVisitor {
 public:
  Walker(const FieldCallback& callback, std::string prefix) : callback_(callback), prefix_(std::move(prefix)) {}

  void Visit(std::string_view name, void* value, const FieldType& type) override {
    // With the prefix "cameraInfos[2]", the field FollowSpeed gets the path
    // "cameraInfos[2].FollowSpeed"; at the top level the prefix is empty and the name stands
    // alone.
    const std::string path = prefix_.empty() ? std::string(name) : prefix_ + "." + std::string(name);
    Walk(path, name, {value, &type});
  }

 private:
  // Reports the field itself before what it contains. Records continue through a new Walker with
  // this path as prefix, list elements through recursion, so a list within a list gives
  // "name[1][0]". Refs are reported but not followed, which keeps the walk inside one object.
  void Walk(const std::string& path, std::string_view name, FieldRef field) {
    callback_(path, name, field);
    if (field.type->kind == FieldKind::Record) {
      Walker inner(callback_, path);
      field.type->recordOps.reflect(field.value, inner);
    } else if (field.type->kind == FieldKind::List) {
      for (size_t i = 0; i < ListSize(field); ++i) Walk(path + "[" + std::to_string(i) + "]", name, ListElement(field, i));
    }
  }

  const FieldCallback& callback_;
  std::string prefix_;
};

template <class T>
const T& Read(FieldRef field) {
  // The cast is unchecked: the caller must already have matched the field's kind to T.
  return *static_cast<const T*>(field.value);
}

}  // namespace

FieldRef FindField(engine::Reflected& target, std::string_view name) {
  Finder finder(name);
  target.Reflect(finder);
  return finder.Found();
}

// An empty or non-record field gives an empty result, so a failed outer lookup can be passed
// straight in.
FieldRef FindField(FieldRef record, std::string_view name) {
  if (!record || record.type->kind != FieldKind::Record) return {};
  Finder finder(name);
  record.type->recordOps.reflect(record.value, finder);
  return finder.Found();
}

std::optional<bool> AsBool(FieldRef field) {
  if (!field || field.type->kind != FieldKind::Bool) return std::nullopt;
  return Read<bool>(field);
}

std::optional<double> AsNumber(FieldRef field) {
  if (!field) return std::nullopt;
  if (field.type->kind == FieldKind::Float) return Read<float>(field);
  if (field.type->kind == FieldKind::Double) return Read<double>(field);
  return std::nullopt;
}

// Each integer kind is read at its own width and then widened; int64_t holds the full uint32_t
// range. Enums go through enumOps because their storage type is not known here.
std::optional<int64_t> AsInteger(FieldRef field) {
  if (!field) return std::nullopt;
  switch (field.type->kind) {
    case FieldKind::Int32: return Read<int32_t>(field);
    case FieldKind::Int64: return Read<int64_t>(field);
    case FieldKind::UInt32: return Read<uint32_t>(field);
    case FieldKind::Enum: return field.type->enumOps.get(field.value);
    default: return std::nullopt;
  }
}

std::optional<std::string> AsString(FieldRef field) {
  if (!field || field.type->kind != FieldKind::String) return std::nullopt;
  return Read<std::string>(field);
}

// The field stores a reference, not a plain pointer, so it is resolved to the object first.
engine::Object* AsObject(FieldRef field) {
  if (!field || field.type->kind != FieldKind::Ref) return nullptr;
  return engine::Object::Resolve(field.type->refOps.get(field.value));
}

bool HoldsAsset(FieldRef field) {
  if (!field) return false;
  if (field.type->kind == FieldKind::Asset) return field.type->assetOps.get(field.value) != nullptr;
  if (field.type->kind == FieldKind::Template) return Read<std::shared_ptr<const engine::Template>>(field) != nullptr;
  return false;
}

size_t ListSize(FieldRef field) {
  if (!field || field.type->kind != FieldKind::List) return 0;
  return field.type->listOps.size(field.value);
}

FieldRef ListElement(FieldRef field, size_t index) {
  // ListSize is 0 for an empty or non-list field, so this one test covers those cases as well as
  // an index past the end.
  if (index >= ListSize(field)) return {};
  Element element;
  field.type->listOps.visitElement(field.value, index, element);
  return element.Found();
}

void ForEachField(engine::Reflected& target, const FieldCallback& callback) {
  Walker walker(callback, "");
  target.Reflect(walker);
}

}  // namespace content_check
