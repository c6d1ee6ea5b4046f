/*
 * Hands the object to engine::Destroy at Start with the authored delay, so the component itself
 * counts nothing.
 */
#include "core/utils/auto_destroy_scene_object.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(AutoDestroySceneObject, engine::Component)

void AutoDestroySceneObject::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_destroyTime", _destroyTime);
}

void AutoDestroySceneObject::Start() { engine::Destroy(GetSceneObject(), _destroyTime); }
