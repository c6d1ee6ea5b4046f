/*
 * Chooses the main camera and converts between world space and window pixels. Matrices are rebuilt
 * from the transform and fields on each call, so changes show at once but repeated calls repeat
 * the work. Projection and point conversions share the pixel viewport, so they depend on the
 * target size being current.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_DEFINE_TYPE(Camera, Component)

Camera* Camera::Main() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  Camera* first = nullptr;
  Camera* marked = nullptr;
  // One pass gathers both candidates; the strict comparison keeps the camera visited first when
  // depths are equal.
  InstanceList<Camera>::ForEachLive(engine->GetWorld(), [&](Camera& camera) {
    if (camera.IsMain() && !marked) marked = &camera;
    if (!first || camera.Depth() < first->Depth()) first = &camera;
  });
  return marked ? marked : first;
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Near stays positive and far is then set against the adjusted near, so the order matters:
  // planes 0 and 0 become 0.0001 and 0.0011, leaving a depth range to divide by.
  near_ = std::max(nearPlane, 1e-4f);
  far_ = std::max(farPlane, near_ + 1e-3f);
}

glm::vec4 Camera::PixelRect() const {
  const glm::vec2 size(targetSize_);
  return {rect_.x * size.x, rect_.y * size.y, rect_.z * size.x, rect_.w * size.y};
}

float Camera::Aspect() const {
  const glm::vec4 pixels = PixelRect();
  // A viewport without height gives 1 instead of a division by zero.
  return pixels.w > 0.0f ? pixels.z / pixels.w : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  const glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix() const {
  if (orthographic_) {
    const float halfHeight = orthographicSize_, halfWidth = orthographicSize_ * Aspect();
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), Aspect(), near_, far_);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
  // Taken from view space because clip depth is not in metres, and in orthographic mode clip w is
  // just 1.
  const float depth = (ViewMatrix() * glm::vec4(world, 1.0f)).z;
  // A point on the camera plane has no projection; send it far off-screen rather than dividing by zero.
  const float w = std::abs(clip.w) < 1e-12f ? std::copysign(1e-12f, clip.w) : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::vec4 pixels = PixelRect();
  // Y is flipped since clip space points up and pixels run down: on a full 720 by 1280 window, ndc
  // (0, 0) lands on (360, 640).
  return {pixels.x + (ndc.x * 0.5f + 0.5f) * pixels.z, pixels.y + (0.5f - ndc.y * 0.5f) * pixels.w, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  const Ray ray = ScreenPointToRay(glm::vec2(screen));
  // The ray is measured from the near plane; step to the plane `z` metres in front.
  const glm::vec3 forward = GetTransform().Rotation() * glm::vec3(0, 0, 1);
  // Rays away from the centre slant, so depth is divided by this cosine to get distance along the
  // ray. For the centre ray with near 0.3 and z 10, the step is (10 - 0.3) / 1 = 9.7.
  const float along = glm::dot(ray.direction, forward);
  const float originDepth = glm::dot(ray.origin - GetTransform().Position(), forward);
  return ray.GetPoint((screen.z - originDepth) / along);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  const glm::vec4 pixels = PixelRect();
  const glm::vec2 ndc((screen.x - pixels.x) / pixels.z * 2.0f - 1.0f, 1.0f - (screen.y - pixels.y) / pixels.w * 2.0f);
  const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
  glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
  glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
  // A perspective inverse leaves w different from 1, so both points need the divide before they
  // are subtracted.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

void Camera::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("orthographic", orthographic_);
  v.Field("fieldOfView", fieldOfView_);
  v.Field("orthographicSize", orthographicSize_);
  v.Field("nearClipPlane", near_);
  v.Field("farClipPlane", far_);
  v.Field("rect", rect_);
  v.Field("depth", depth_);
  v.Field("cullingMask", cullingMask_);
  v.Field("main", main_);
}

}  // namespace engine
