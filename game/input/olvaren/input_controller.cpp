#include "input/olvaren/input_controller.h"

namespace Olvaren::Input {

// Spelled out rather than through ENGINE_DEFINE_ABSTRACT_TYPE: the registered
// name must carry the namespace, or it would clash with the global InputController.
const engine::TypeInfo& InputController::StaticType() {
  static const engine::TypeInfo type{"Olvaren.Input.InputController", &engine::Component::StaticType(), nullptr};
  return type;
}

namespace {
const engine::detail::TypeRegistrar registrar{InputController::StaticType()};
}  // namespace

}  // namespace Olvaren::Input
