/*
 * Hands its own object's rectangle to SafeAreaManager with the serialized area type; an object
 * without a RectTransform is left as it is.
 */
#include "ui/components/safe_area_controller.h"

#include "engine/assets/field_visitor.h"
#include "engine/ui/rect_transform.h"
#include "ui/components/safe_area_manager.h"

ENGINE_DEFINE_TYPE(SafeAreaController, engine::Component)

void SafeAreaController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("safeAreaType", safeAreaType);
}

void SafeAreaController::Start() {
  if (auto* rect = GetSceneObject().GetComponent<engine::RectTransform>()) {
    SafeAreaManager::Instance().HandleArea(*rect, safeAreaType);
  }
}
