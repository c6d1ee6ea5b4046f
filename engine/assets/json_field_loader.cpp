/*
 * Walks a JSON object and a Reflect list side by side. LoadObject opens a Scope for the node and
 * calls reflect; each listed field comes back through Visit, which finds its key in the innermost
 * scope and passes the value to LoadValue. Records recurse through LoadObject, and list elements
 * reach Visit by way of element_, since they have no name to look up. path_ grows and shrinks
 * along the way so that errors name the exact spot. A bad value is counted and logged, and loading
 * goes on with the next field.
 */
#include "engine/assets/json_field_loader.h"

#include <algorithm>
#include <limits>

#include "engine/assets/asset_source.h"
#include "engine/assets/json_document.h"
#include "engine/assets/resource_path.h"
#include "engine/scene/euler_angles.h"
#include "engine/core/log.h"
#include "engine/core/reflected.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Accepts 3 and 3.0 but not 3.5, which the cast turns into 3 and so no longer compares equal. NaN
// fails the range comparisons.
bool IsWholeNumber(const Json& node) {
  if (node.is_number_integer()) return true;
  if (!node.is_number_float()) return false;
  const double d = node.get<double>();
  // Range first: casting an out-of-range double to an integer is undefined.
  return d > -9.2e18 && d < 9.2e18 && d == static_cast<double>(static_cast<int64_t>(d));
}

// Gives null both for a missing key and for a node that is not an object, so callers need one
// check. The result points into node.
const Json* Member(const Json& node, const char* key) {
  if (!node.is_object()) return nullptr;
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

}  // namespace

JsonFieldLoader::JsonFieldLoader(std::string file, AssetSource* resources, const LocalIds* ids)
    : file_(std::move(file)), resources_(resources), ids_(ids) {}

// The void* must start out as a Reflected*, because the lambda casts back to exactly that type; a
// derived pointer could have a different address.
void JsonFieldLoader::Load(const Json& fields, std::string path, Reflected& target) {
  LoadObject(fields, std::move(path), &target, [](void* t, FieldVisitor& v) { static_cast<Reflected*>(t)->Reflect(v); });
}

void JsonFieldLoader::Error(std::string_view path, std::string_view message) {
  ++errors_;
  std::string line = file_;
  line += ": ";
  line += path;
  line += ": ";
  line += message;
  LogError(line);
}

void JsonFieldLoader::Expected(std::string_view what, const Json& got) {
  std::string message = "expected ";
  message += what;
  message += ", got ";
  message += DescribeJson(got);
  message += "; default kept";
  Error(path_, message);
}

// Loads one object or record and puts path_ and element_ back afterwards, so the caller's position
// survives the nesting. The path is taken by value because the Record case passes path_ itself,
// which is overwritten here.
void JsonFieldLoader::LoadObject(const Json& node, std::string path, void* target, void (*reflect)(void*, FieldVisitor&)) {
  const std::string outerPath = std::exchange(path_, std::move(path));
  const Json* outerElement = std::exchange(element_, nullptr);
  // Null counts as an object with no fields: the target is left alone and no error is logged.
  if (node.is_object()) {
    scopes_.push_back({&node, {}});
    reflect(target, *this);
    // Has to wait for reflect to finish, since only then are all the claimed keys in the scope.
    WarnUnknownKeys(scopes_.back());
    scopes_.pop_back();
  } else if (!node.is_null()) {
    Expected("an object of fields", node);
  }
  path_ = outerPath;
  element_ = outerElement;
}

void JsonFieldLoader::WarnUnknownKeys(const Scope& scope) {
  // There is one entry per field found, so with distinct field names equal counts mean no key is
  // left over. With 3 keys and 2 used, the search below runs.
  if (scope.used.size() >= scope.node->size()) return;
  for (const auto& [key, value] : scope.node->items()) {
    if (std::find(scope.used.begin(), scope.used.end(), key) != scope.used.end()) continue;
    LogWarning(file_ + ": " + (path_.empty() ? "" : path_ + ".") + key + ": no such field; ignored");
  }
}

void JsonFieldLoader::Visit(std::string_view name, void* value, const FieldType& type) {
  const size_t pathLength = path_.size();
  // Taken and cleared in one step, so that fields inside this element are looked up by name
  // instead of receiving the element again.
  const Json* node = std::exchange(element_, nullptr);
  if (!node) {
    if (scopes_.empty()) return;
    // This reference is used only before LoadValue, which may push a scope for a nested record and
    // so move the vector's contents.
    Scope& scope = scopes_.back();
    auto it = scope.node->find(name);
    if (it == scope.node->end()) return;
    // Views the key held by the JSON rather than the caller's name, so it stays valid as long as
    // the node does.
    scope.used.push_back(it.key());
    node = &*it;
    if (!path_.empty()) path_ += '.';
    path_ += name;
  }
  LoadValue(*node, value, type);
  // Cuts off what was added above: "stats._speed" goes back to "stats". For a list element nothing
  // was added, and LoadList trims the index itself.
  path_.resize(pathLength);
}

// Stores a whole number if it fits T and otherwise leaves the field as it was. Unsigned nodes are
// handled apart because values above the int64 maximum would not survive a read as int64.
template <class T>
void JsonFieldLoader::LoadInteger(const Json& node, void* value) {
  constexpr auto low = std::numeric_limits<T>::min();
  constexpr auto high = std::numeric_limits<T>::max();
  const std::string range = "an integer from " + std::to_string(low) + " to " + std::to_string(high);
  if (!IsWholeNumber(node)) return Expected(range, node);
  if (node.is_number_unsigned()) {
    const uint64_t n = node.get<uint64_t>();
    if (n > static_cast<uint64_t>(high)) return Expected(range, node);
    *static_cast<T*>(value) = static_cast<T>(n);
    return;
  }
  const int64_t n = node.is_number_float() ? static_cast<int64_t>(node.get<double>()) : node.get<int64_t>();
  // The n > 0 test guards the unsigned cast, which would turn a negative number into a huge one.
  // For int32, -5 is stored and 3000000000 is refused; for uint32, -1 is already below the low
  // bound of 0.
  if (n < static_cast<int64_t>(low) || (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(high))) {
    return Expected(range, node);
  }
  *static_cast<T*>(value) = static_cast<T>(n);
}

// Checks every element before writing the first, so a false result leaves out untouched. The
// vector cases need exactly N numbers, and the quaternion case relies on a failed try for four
// before trying three.
template <int N>
bool JsonFieldLoader::LoadFloats(const Json& node, float* out) {
  if (!node.is_array() || node.size() != N) return false;
  for (int i = 0; i < N; ++i) {
    if (!node[i].is_number()) return false;
  }
  for (int i = 0; i < N; ++i) out[i] = node[i].get<float>();
  return true;
}

void JsonFieldLoader::LoadValue(const Json& node, void* value, const FieldType& type) {
  switch (type.kind) {
    case FieldKind::Bool:
      if (!node.is_boolean()) return Expected("true or false", node);
      *static_cast<bool*>(value) = node.get<bool>();
      return;
    case FieldKind::Int32: return LoadInteger<int32_t>(node, value);
    case FieldKind::Int64: return LoadInteger<int64_t>(node, value);
    case FieldKind::UInt32: return LoadInteger<uint32_t>(node, value);
    case FieldKind::Float:
      if (!node.is_number()) return Expected("a number", node);
      *static_cast<float*>(value) = node.get<float>();
      return;
    case FieldKind::Double:
      if (!node.is_number()) return Expected("a number", node);
      *static_cast<double*>(value) = node.get<double>();
      return;
    case FieldKind::String:
      if (!node.is_string()) return Expected("a string", node);
      *static_cast<std::string*>(value) = node.get<std::string>();
      return;
    case FieldKind::Vec2: {
      glm::vec2 v;
      if (!LoadFloats<2>(node, &v.x)) return Expected("[x, y]", node);
      *static_cast<glm::vec2*>(value) = v;
      return;
    }
    case FieldKind::Vec3: {
      glm::vec3 v;
      if (!LoadFloats<3>(node, &v.x)) return Expected("[x, y, z]", node);
      *static_cast<glm::vec3*>(value) = v;
      return;
    }
    case FieldKind::Vec4: {
      glm::vec4 v;
      if (!LoadFloats<4>(node, &v.x)) return Expected("[x, y, z, w]", node);
      *static_cast<glm::vec4*>(value) = v;
      return;
    }
    case FieldKind::Quat: {
      float q[4];
      if (LoadFloats<4>(node, q)) {
        // The data has w last, while this constructor takes it first: [0, 0, 0, 1] becomes w = 1,
        // the identity.
        const glm::quat rotation(q[3], q[0], q[1], q[2]);
        const float length = glm::length(rotation);
        // Written as a negated comparison so that NaN is refused along with near-zero lengths.
        // Other lengths are normalized: [0, 0, 0, 2] is stored as the identity.
        if (!(length > 1e-6f) || !std::isfinite(length)) return Expected("a non-zero quaternion", node);
        *static_cast<glm::quat*>(value) = rotation / length;
      } else if (LoadFloats<3>(node, q)) {
        *static_cast<glm::quat*>(value) = EulerToQuat({q[0], q[1], q[2]});
      } else {
        return Expected("a quaternion [x, y, z, w] or Euler degrees [x, y, z]", node);
      }
      return;
    }
    case FieldKind::Enum: return LoadEnum(node, value, type);
    case FieldKind::Ref: return LoadRef(node, value, type);
    case FieldKind::Asset: return LoadAsset(node, value, type);
    case FieldKind::Template: return LoadTemplate(node, value);
    case FieldKind::List: return LoadList(node, value, type);
    case FieldKind::Record: return LoadObject(node, path_, value, type.recordOps.reflect);
  }
}

// Tries a string against the names first. When the enum has no names, a string falls through to
// the whole-number check and is refused there.
void JsonFieldLoader::LoadEnum(const Json& node, void* value, const FieldType& type) {
  const auto names = type.enumOps.names;
  if (node.is_string() && !names.empty()) {
    const std::string& text = node.get_ref<const std::string&>();
    for (const EnumName& name : names) {
      if (name.name == text) return type.enumOps.set(value, name.value);
    }
    std::string expected = "one of";
    for (const EnumName& name : names) expected += std::string(" \"") + std::string(name.name) + "\"";
    return Error(path_, expected + ", got \"" + text + "\"; default kept");
  }
  if (!IsWholeNumber(node)) return Expected(names.empty() ? "an integer" : "an integer or a value's name", node);
  type.enumOps.set(value, node.is_number_float() ? static_cast<int64_t>(node.get<double>()) : node.get<int64_t>());
}

void JsonFieldLoader::LoadRef(const Json& node, void* value, const FieldType& type) {
  if (node.is_null()) {
    type.refOps.set(value, nullptr);
    return;
  }
  const Json* id = Member(node, "ref");
  // The reference object must hold "ref" and nothing else, and the id must be written as an
  // integer: {"ref": 7} passes, {"ref": 7.0} does not.
  if (!id || node.size() != 1 || !id->is_number_integer()) return Expected("{\"ref\": id} or null", node);
  const int64_t key = id->get<int64_t>();
  // Without an id table the iterator is only a placeholder; the next test checks ids_ first and
  // never compares it.
  const auto found = ids_ ? ids_->find(key) : LocalIds::const_iterator{};
  if (!ids_ || found == ids_->end()) {
    return Error(path_, "no object or component with id " + std::to_string(key) + "; reference left empty");
  }
  // The id exists, but set can still refuse a target that does not suit the field's type.
  if (!type.refOps.set(value, found->second)) {
    Error(path_, "expected a reference to " + std::string(type.refOps.targetName()) + ", id " + std::to_string(key) +
                     " is not one; reference left empty");
  }
}

void JsonFieldLoader::LoadAsset(const Json& node, void* value, const FieldType& type) {
  if (node.is_null()) {
    type.assetOps.set(value, nullptr);
    return;
  }
  const Json* path = Member(node, "asset");
  if (!path || node.size() != 1 || !path->is_string()) return Expected("{\"asset\": \"path\"} or null", node);
  const TypeInfo& wanted = type.assetOps.type();
  const std::string& resourcePath = path->get_ref<const std::string&>();
  if (!IsSafeResourcePath(resourcePath)) return RefusedPath(resourcePath);
  // With no asset source, each path ends in the same error as an asset that was not found.
  auto asset = resources_ ? resources_->LoadAsset(resourcePath, wanted) : nullptr;
  if (!asset || !type.assetOps.set(value, asset)) {
    Error(path_, "expected a " + wanted.name + " at \"" + resourcePath + "\", found none; left empty");
  }
}

void JsonFieldLoader::RefusedPath(const std::string& resourcePath) {
  Error(path_, "expected a resource path inside the assets folder, got \"" + resourcePath + "\"; left empty");
}

// Needs no type operations, because a Template field has a single storage type, the shared pointer
// cast to here.
void JsonFieldLoader::LoadTemplate(const Json& node, void* value) {
  auto& field = *static_cast<std::shared_ptr<const Template>*>(value);
  if (node.is_null()) {
    field.reset();
    return;
  }
  const Json* path = Member(node, "template");
  if (!path || node.size() != 1 || !path->is_string()) return Expected("{\"template\": \"path\"} or null", node);
  const std::string& resourcePath = path->get_ref<const std::string&>();
  if (!IsSafeResourcePath(resourcePath)) return RefusedPath(resourcePath);
  auto found = resources_ ? resources_->LoadTemplate(resourcePath) : nullptr;
  if (!found) {
    return Error(path_, "expected a template at \"" + resourcePath + "\" (missing, malformed or including itself); left empty");
  }
  field = std::move(found);
}

void JsonFieldLoader::LoadList(const Json& node, void* value, const FieldType& type) {
  if (!node.is_array()) return Expected("an array", node);
  // Tested before the resize, so an oversized array allocates nothing in the target; 100000
  // elements pass and 100001 do not.
  if (node.size() > kMaxListLength) {
    return Error(path_, "expected at most " + std::to_string(kMaxListLength) + " elements, got " +
                            std::to_string(node.size()) + "; default kept");
  }
  // The list takes the length of the data whatever its default length was. An element that fails
  // to load keeps what the resize left in its slot.
  type.listOps.resize(value, node.size());
  const size_t pathLength = path_.size();
  for (size_t i = 0; i < node.size(); ++i) {
    path_ += '[';
    path_ += std::to_string(i);
    path_ += ']';
    // Visit gets an empty name for an element, so this pointer tells it which node to load. Nested
    // lists stack their indices, as in "waves[2][0]".
    element_ = &node[i];
    type.listOps.visitElement(value, i, *this);
    element_ = nullptr;
    path_.resize(pathLength);
  }
}

}  // namespace engine
