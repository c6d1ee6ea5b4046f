/*
 * Converts points between a canvas's surface, the world and the window, and keeps the process-wide
 * list of enabled canvases. Enabling and disabling edit that list, and AllEnabled narrows it to
 * one world. The conversions pick their path by EffectiveMode, so a camera canvas whose camera is
 * gone works in window pixels throughout. World canvases go through planeToWorld_, which is the
 * identity until a layout fills it in.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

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
  // Dead handles go first because the loop below dereferences its entries without a check.
  std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> found;
  for (const Ref<Canvas>& c : Registry()) {
    if (&c->GetSceneObject().GetWorld() == &world) found.push_back(c.Get());
  }
  return found;
}

// A Canvas component on any ancestor counts, enabled or not, so a canvas under a disabled one is
// still nested.
bool Canvas::IsRoot() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
    if (t->GetSceneObject().GetComponent<Canvas>()) return false;
  }
  return true;
}

Canvas& Canvas::RootCanvas() {
  Canvas* root = this;
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
    // There is no early exit: the last match on the way up is the topmost canvas.
    if (Canvas* c = t->GetSceneObject().GetComponent<Canvas>()) root = c;
  }
  return *root;
}

Camera* Canvas::ViewCamera() const {
  switch (renderMode_) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return nullptr;
    case CanvasRenderMode::ScreenSpaceCamera:
      return worldCamera_.Get();
    case CanvasRenderMode::WorldSpace:
      return worldCamera_ ? worldCamera_.Get() : Camera::Main();
  }
  return nullptr;
}

CanvasRenderMode Canvas::EffectiveMode() const {
  if (renderMode_ == CanvasRenderMode::ScreenSpaceCamera && !worldCamera_) return CanvasRenderMode::ScreenSpaceOverlay;
  return renderMode_;
}

glm::vec3 Canvas::SurfaceToWorld(glm::vec2 p) const {
  switch (EffectiveMode()) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return glm::vec3(p, 0.0f);
    case CanvasRenderMode::ScreenSpaceCamera:
      // The plane distance serves as the depth of the screen point. EffectiveMode has already
      // turned a canvas without a camera into an overlay, so the pointer is not null here.
      return worldCamera_->ScreenToWorldPoint(glm::vec3(p, planeDistance_));
    case CanvasRenderMode::WorldSpace:
      return glm::vec3(planeToWorld_ * glm::vec4(p, 0.0f, 1.0f));
  }
  return glm::vec3(p, 0.0f);
}

glm::vec2 Canvas::WorldToSurface(glm::vec3 world) const {
  switch (EffectiveMode()) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return glm::vec2(world);
    case CanvasRenderMode::ScreenSpaceCamera:
      return glm::vec2(worldCamera_->WorldToScreenPoint(world));
    case CanvasRenderMode::WorldSpace:
      return glm::vec2(glm::inverse(planeToWorld_) * glm::vec4(world, 1.0f));
  }
  return glm::vec2(world);
}

std::optional<glm::vec2> Canvas::SurfaceToWindow(glm::vec2 p) const {
  if (EffectiveMode() != CanvasRenderMode::WorldSpace) return p;
  const Camera* camera = ViewCamera();
  if (!camera) return std::nullopt;
  const glm::vec3 screen = camera->WorldToScreenPoint(SurfaceToWorld(p));
  // A point level with or behind the camera has no meaningful window position, though the
  // projection still yields numbers.
  if (screen.z <= 0.0f) return std::nullopt;
  return glm::vec2(screen);
}

std::optional<glm::vec2> Canvas::WindowToSurface(glm::vec2 window) const {
  if (EffectiveMode() != CanvasRenderMode::WorldSpace) return window;
  const Camera* camera = ViewCamera();
  if (!camera) return std::nullopt;
  const Ray ray = camera->ScreenPointToRay(window);
  const glm::vec3 origin = glm::vec3(planeToWorld_[3]);
  // The normal is not unit length: both its length and its sign cancel in the division below, so
  // either face of the plane can be hit. At 0.01 metres per pixel its length is 0.0001, and a
  // head-on unit ray gives an "along" of that size, still far above the 1e-9 cut-off for rays
  // parallel to the plane.
  const glm::vec3 normal = glm::cross(glm::vec3(planeToWorld_[0]), glm::vec3(planeToWorld_[1]));
  const float along = glm::dot(ray.direction, normal);
  if (std::abs(along) < 1e-9f) return std::nullopt;
  const float distance = glm::dot(origin - ray.origin, normal) / along;
  // A negative distance means the plane lies behind the start of the ray.
  if (distance < 0.0f) return std::nullopt;
  return WorldToSurface(ray.GetPoint(distance));
}

// scaleFactor_ and planeToWorld_ are left out because layout produces them.
void Canvas::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_renderMode", renderMode_);
  v.Field("_sortingOrder", sortingOrder_);
  v.Field("_overrideSorting", overrideSorting_);
  v.Field("_worldCamera", worldCamera_);
  v.Field("_planeDistance", planeDistance_);
  v.Field("_faceCamera", faceCamera_);
}

}  // namespace engine
