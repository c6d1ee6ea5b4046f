#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_DEFINE_TYPE(Canvas, Component)
ENGINE_DEFINE_TYPE(GraphicRaycaster, Component)

namespace {
// Enabled canvases, all worlds, in enabling order; lets the interface skip the
// scene's many 3D objects when it looks for its roots. Held by handle, so a world
// torn down without disabling its canvases leaves nothing dangling.
std::vector<Ref<Canvas>>& Registry() {
  static std::vector<Ref<Canvas>> canvases;
  return canvases;
}
}  // namespace

void Canvas::OnEnable() { Registry().push_back(this); }

void Canvas::OnDisable() {
  std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c.Get() == this; });
}

std::vector<Canvas*> Canvas::AllEnabled(const World& world) {
  std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> found;
  for (const Ref<Canvas>& c : Registry()) {
    if (&c->GetSceneObject().GetWorld() == &world) found.push_back(c.Get());
  }
  return found;
}

bool Canvas::IsRoot() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
    if (t->GetSceneObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
    if (Canvas* c = t->GetSceneObject().GetComponent<Canvas>()) root = c;
  }
  return *root;
}

void Canvas::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_renderMode", renderMode_);
  v.Field("_sortingOrder", sortingOrder_);
  v.Field("_overrideSorting", overrideSorting_);
  v.Field("_worldCamera", worldCamera_);
  v.Field("_planeDistance", planeDistance_);
}

}  // namespace engine
