/*
 * Resolves the button once at Start, falling back to the one on its own object, and subscribes
 * Click to it.
 */
#include "ui/buttons/button_base.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

ENGINE_DEFINE_TYPE(ButtonBase, engine::Component)

void ButtonBase::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("button", button);
}

void ButtonBase::Start() {
  if (!button) button = engine::Ref<engine::Button>(GetSceneObject().GetComponent<engine::Button>());
  engine::Button* target = button.Get();
  if (target == nullptr) {
    engine::LogWarning(Type().name + " on " + GetSceneObject().Name() + " has no button");
    return;
  }
  // Click is virtual, so a click runs the subclass's override.
  target->OnClick.Add(this, &ButtonBase::Click);
}
