/*
 * Defines the component's type and passes its one flag to field visitors.
 */
#include "engine/ui/mask.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(Mask, Component)

void Mask::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_showMaskGraphic", showMaskGraphic_);
}

}  // namespace engine
