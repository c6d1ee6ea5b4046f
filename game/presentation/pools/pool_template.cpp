/*
 * Turns either kind of source into named copies: each constructor sets one of the two pointers,
 * and Instantiate copies from whichever is set.
 */
#include "presentation/pools/pool_template.h"

#include "core/utils/scene_object_utils.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"

namespace {

uint64_t IdentityOf(const engine::Object& object) {
  const engine::Handle handle = object.GetHandle();
  // The cast comes before the shift so the generation keeps its bits: generation 3 with index 7
  // gives 12884901895.
  return (static_cast<uint64_t>(handle.generation) << 32) | handle.index;
}

}  // namespace

PoolTemplate::PoolTemplate(engine::SceneObject& object)
    : _object(&object), _baseName(SceneObjectUtils::OriginalName(object)), _identity(IdentityOf(object)) {}

PoolTemplate::PoolTemplate(const engine::Template& source)
    : _template(&source),
      _baseName(SceneObjectUtils::OriginalName(source.Root().Name())),
      _identity(IdentityOf(source.Root())) {}

engine::SceneObject& PoolTemplate::Instantiate(engine::Transform& parent) const {
  engine::SceneObject& copy =
      _object ? engine::Instantiate(*_object, &parent) : engine::Instantiate(*_template, &parent);
  // Replaces whatever name the copy came with, so no "(Clone)" suffix builds up.
  copy.SetName(_baseName);
  return copy;
}
