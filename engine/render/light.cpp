/*
 * Picks the key light out of the current engine's world and hands its colour and intensity to
 * field visitors.
 */
#include "engine/render/light.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_DEFINE_TYPE(Light, Component)

Light* Light::Active() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  Light* first = nullptr;
  InstanceList<Light>::ForEachLive(engine->GetWorld(), [&first](Light& light) {
    // ForEachLive has no early exit, so later lights are passed over and the earliest constructed
    // one wins.
    if (!first) first = &light;
  });
  return first;
}

void Light::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("colour", colour_);
  v.Field("intensity", intensity_);
}

}  // namespace engine
