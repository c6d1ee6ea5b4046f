#pragma once
// What a pool copies: a live scene object (an authored source, a returned copy)
// or a loaded template. A pool belongs to one template, told apart by Identity,
// so two templates that happen to share a name never hand out each other's
// copies. The base name (the name with every "(Clone)" removed, trimmed) names
// the pool and its copies. It only borrows the object or template for the call
// that receives it.
#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
class Template;
class Transform;
}  // namespace engine

class PoolTemplate {
 public:
  PoolTemplate(engine::SceneObject& object);      // NOLINT(google-explicit-constructor): stands in for either
  PoolTemplate(const engine::Template& source);   // NOLINT(google-explicit-constructor)

  const std::string& BaseName() const { return _baseName; }
  // Unique for the object's (or the loaded template's root's) life, never reused after it.
  uint64_t Identity() const { return _identity; }
  // The scene object copied, or null for a loaded template.
  engine::SceneObject* Object() const { return _object; }
  // A copy under `parent`, named the base name.
  engine::SceneObject& Instantiate(engine::Transform& parent) const;

 private:
  engine::SceneObject* _object = nullptr;
  const engine::Template* _template = nullptr;
  std::string _baseName;
  uint64_t _identity = 0;
};
