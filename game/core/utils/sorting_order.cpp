/*
 * Applies the authored sorting values once, at Awake. The renderer settings and the lift are
 * independent: without a mesh the object is still lifted.
 */
#include "core/utils/sorting_order.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(SortingOrder, engine::Component)

namespace {
constexpr float kLiftPerOrder = 0.001f;  // metres
}  // namespace

void SortingOrder::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("sortingRender", sortingRender);
  v.Field("sortingRenderName", sortingRenderName);
  v.Field("mesh", mesh);
  v.Field("shouldChangeTransform", shouldChangeTransform);
}

void SortingOrder::Awake() {
  // Sprites are drawn by mesh renderers here, so the one renderer covers both.
  if (engine::MeshRenderer* renderer = mesh.Get()) {
    renderer->SetSortingLayerName(sortingRenderName);
    renderer->SetSortingOrder(sortingRender);
  }
  if (shouldChangeTransform) {
    engine::Transform& transform = GetTransform();
    // Added to the authored local position, along the parent's y axis: order 5 raises the object
    // by 0.005, and a negative order lowers it.
    transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(0.0f, sortingRender * kLiftPerOrder, 0.0f));
  }
}
