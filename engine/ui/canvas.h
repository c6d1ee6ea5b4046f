#pragma once
// A canvas: the root of an interface tree, drawn over the 3D scene after it.
// Root canvases draw in sortingOrder (higher in front), ties in the order they were
// enabled; a nested canvas draws in its parent's hierarchy order unless it
// overrides sorting. Disabling the component hides its whole tree and takes it out
// of hit-testing; this is how screens show and hide.
//
// Screen-space-camera canvases lay out and draw exactly as overlay ones (the
// interface is always drawn after the scene); the camera and plane distance are
// kept for the game's own projections of world points onto the canvas.
#include <span>
#include <vector>

#include "engine/assets/field_type.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class World;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
inline constexpr EnumName kCanvasRenderModeNames[] = {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}};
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
  float scaleFactor_ = 1.0f;
};

// Takes touches for its canvas's tree. A canvas without one takes them too; one
// that is disabled makes its canvas's tree (up to nested canvases) ignore touches.
class GraphicRaycaster final : public Component {
  ENGINE_TYPE(GraphicRaycaster)
};

}  // namespace engine
