#pragma once
// What a pool copies: a live scene object (an authored source, a returned copy)
// or a loaded template. Either way the pool is keyed by the base name, the name
// with every "(Clone)" removed and trimmed, so copies of copies share a pool.
// It only borrows the object or template for the call that receives it.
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
  // A copy under `parent`, named the base name.
  engine::SceneObject& Instantiate(engine::Transform& parent) const;

 private:
  engine::SceneObject* _object = nullptr;
  const engine::Template* _template = nullptr;
  std::string _baseName;
};
