#pragma once
// engine::Camera: where the world is seen from. Looks along its Transform's forward
// (+Z), up is +Y; the object's scale is ignored.
//
// Screen points are window pixels from the top left (as Input gives them), z being
// metres in front of the camera. The viewport rect is a fraction of the window, also
// from the top left. The renderer tells every camera the window size each frame.
#include <glm/glm.hpp>

#include "engine/render/instance_list.h"
#include "engine/render/ray.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

namespace engine {

class Camera final : public Component {
  ENGINE_TYPE(Camera)
 public:
  static constexpr glm::ivec2 kDefaultTargetSize{720, 1280};  // window pixels, portrait

  // The camera marked main, else the enabled one drawn first (lowest depth); null when none.
  static Camera* Main();

  bool Orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  float FieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float OrthographicSize() const { return orthographicSize_; }  // half the view's height, metres
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  float NearClipPlane() const { return near_; }  // metres
  float FarClipPlane() const { return far_; }    // metres
  void SetClipPlanes(float nearPlane, float farPlane);
  // x, y, width, height as fractions of the window, from the top left.
  glm::vec4 Rect() const { return rect_; }
  void SetRect(glm::vec4 rect) { rect_ = rect; }
  // Cameras draw in increasing depth; later ones draw over earlier ones.
  float Depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  LayerMask CullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
  bool IsMain() const { return main_; }
  void SetMain(bool main) { main_ = main; }

  glm::ivec2 TargetSize() const { return targetSize_; }  // window pixels
  void SetTargetSize(glm::ivec2 size) { targetSize_ = size; }
  // The viewport in window pixels from the top left: x, y, width, height.
  glm::vec4 PixelRect() const;
  float Aspect() const;

  glm::mat4 ViewMatrix() const;        // world to camera
  glm::mat4 ProjectionMatrix() const;  // camera to clip, depth -1..1 as GL and WebGL2 use
  glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  // x, y window pixels; z metres in front of the camera (negative behind it).
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  // The point at screen (x, y) and z metres in front.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  void Reflect(FieldVisitor& v) override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  glm::vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float depth_ = 0.0f;
  LayerMask cullingMask_ = ~LayerMask{0};
  bool main_ = false;
  glm::ivec2 targetSize_ = kDefaultTargetSize;
  InstanceList<Camera>::Link instance_{*this};
};

}  // namespace engine
