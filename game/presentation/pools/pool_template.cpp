#include "presentation/pools/pool_template.h"

#include "core/utils/scene_object_utils.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"

PoolTemplate::PoolTemplate(engine::SceneObject& object)
    : _object(&object), _baseName(SceneObjectUtils::OriginalName(object)) {}

PoolTemplate::PoolTemplate(const engine::Template& source)
    : _template(&source), _baseName(SceneObjectUtils::OriginalName(source.Root().Name())) {}

engine::SceneObject& PoolTemplate::Instantiate(engine::Transform& parent) const {
  engine::SceneObject& copy =
      _object ? engine::Instantiate(*_object, &parent) : engine::Instantiate(*_template, &parent);
  copy.SetName(_baseName);
  return copy;
}
