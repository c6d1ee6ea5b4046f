/*
 * Registers with the current world at Awake, before any Start runs.
 */
#include "core/utils/dont_destroy_scene_object.h"

ENGINE_DEFINE_TYPE(DontDestroySceneObject, engine::Component)

void DontDestroySceneObject::Awake() { engine::CurrentWorld().KeepAcrossLoads(GetSceneObject()); }
