/*
 * Defines the abstract engine type that the concrete switchable elements name as their parent.
 */
#include "ui/components/switchable_ui_element_base.h"

ENGINE_DEFINE_ABSTRACT_TYPE(SwitchableUiElementBase, engine::Component)
