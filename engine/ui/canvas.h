#pragma once
// A canvas: the root of an interface tree, drawn over the 3D scene after it.
// Root canvases draw in sortingOrder (higher in front), ties in the order they were
// enabled; a nested canvas draws in its parent's hierarchy order unless it
// overrides sorting. Disabling the component hides its whole tree and takes it out
// of hit-testing; this is how screens show and hide.
//
// Render modes:
//  - ScreenSpaceOverlay: the window, drawn over the scene.
//  - ScreenSpaceCamera: a plane planeDistance metres in front of its camera (the
//    interface camera), filling that camera's viewport; it lays out in the
//    viewport and draws over the scene as an overlay would (what the plane shows
//    through the camera is exactly that). World points reach it through the
//    camera, so markers can follow 3D objects. Without a camera it is an overlay.
//  - WorldSpace: a plane in the scene, placed by the canvas object's Transform
//    (metres per canvas pixel = its scale) with the root rectangle's size and
//    pivot, drawn with depth through its camera (worldCamera, else the main one)
//    and, with faceCamera, turned to face it. It takes touches only with a
//    GraphicRaycaster of its own, so bars above heads never swallow taps on bodies.
//
// The "surface" of a canvas is the space its tree is laid out onto: window pixels
// for screen canvases, plane pixels (x right, y down) for world ones.
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/field_type.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class World;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
inline constexpr EnumName kCanvasRenderModeNames[] = {
    {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}};
constexpr std::span<const EnumName> EnumNames(CanvasRenderMode) { return kCanvasRenderModeNames; }

class Canvas final : public Component {
  ENGINE_TYPE(Canvas)
 public:
  CanvasRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  Camera* WorldCamera() const { return worldCamera_.Get(); }
  void SetWorldCamera(Camera* camera) { worldCamera_ = camera; }
  float PlaneDistance() const { return planeDistance_; }  // metres
  void SetPlaneDistance(float metres) { planeDistance_ = metres; }
  bool FaceCamera() const { return faceCamera_; }  // world-space canvases
  void SetFaceCamera(bool value) { faceCamera_ = value; }

  // The camera the tree is seen through: the world camera of a screen-space-camera
  // canvas, the world (else main) camera of a world-space one; null for overlays.
  Camera* ViewCamera() const;
  // The mode the canvas works in now: a screen-space-camera canvas without a camera is an overlay.
  CanvasRenderMode EffectiveMode() const;
  // World-space canvases: plane pixels to world, from the last layout.
  const glm::mat4& PlaneToWorld() const { return planeToWorld_; }

  // Between this canvas's surface and the world (overlays: window pixels, z 0).
  // Screen-space-camera points lie on the plane; world points dropped onto the
  // plane keep their screen position there, and straight down onto a world plane.
  glm::vec3 SurfaceToWorld(glm::vec2 surfacePoint) const;
  glm::vec2 WorldToSurface(glm::vec3 world) const;
  // Window pixels of a surface point; for world canvases empty behind the camera.
  std::optional<glm::vec2> SurfaceToWindow(glm::vec2 surfacePoint) const;
  // Where a window point's ray meets the surface; empty when it misses the plane.
  std::optional<glm::vec2> WindowToSurface(glm::vec2 windowPoint) const;

  // Window pixels per canvas pixel, from the last layout (the root canvas's scaler).
  float ScaleFactor() const { return scaleFactor_; }
  bool IsRoot() const;
  // The canvas that lays this one out: itself when root.
  Canvas& RootCanvas();

  // Live, enabled canvases of a world in the order they were enabled.
  static std::vector<Canvas*> AllEnabled(const World& world);

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiLayout;

  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  bool faceCamera_ = false;
  float scaleFactor_ = 1.0f;
  glm::mat4 planeToWorld_{1.0f};
};

// Takes touches for its canvas's tree. A canvas without one takes them too; one
// that is disabled makes its canvas's tree (up to nested canvases) ignore touches.
class GraphicRaycaster final : public Component {
  ENGINE_TYPE(GraphicRaycaster)
};

}  // namespace engine
