/*
 * Fills health from the authored value when the component starts.
 */
#include "characters/health/object_health_component.h"

ENGINE_DEFINE_TYPE(ObjectHealthComponent, HealthComponent)

void ObjectHealthComponent::Start() { SetCurrentHealth(StartHealth()); }
