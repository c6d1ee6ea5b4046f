/*
 * Links a component to its owning object, the World and the engine's routine scheduler. Most calls
 * go through object_, so they need the component to be attached first.
 */
#include "engine/scene/component.h"

#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo type{"Component", &Reflected::StaticType(), nullptr};
  return type;
}
// Registers the base type during static initialisation; the function-local static in StaticType is
// built on demand, whatever order files initialise in.
static const detail::TypeRegistrar component_registrar{Component::StaticType()};

Transform& Component::GetTransform() const { return object_->GetTransform(); }

const std::string& Component::Name() const { return object_->Name(); }

// A component counts as going away as soon as its object does, even if its own flag was never set.
bool Component::IsDestroyRequested() const { return destroyRequested_ || object_->IsDestroyRequested(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again does not reach the World.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->GetWorld().RefreshComponent(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return Engine::Current().GetRoutines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { Engine::Current().GetRoutines().Stop(handle); }

void Component::StopAllRoutines() { Engine::Current().GetRoutines().StopAll(*this); }

}  // namespace engine
