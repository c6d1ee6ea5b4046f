#pragma once
// One frame's view of every interface tree: the enabled canvases' active objects
// in drawing order, their rectangles laid out, their window matrices, inherited
// alpha, interactivity and clipping. Built afresh for each layout, so the scene
// can change freely between them; nothing here outlives the next build.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class Graphic;
class ILayoutElement;
class ILayoutSelfController;
class LayoutGroup;
class RectTransform;
class SceneObject;
class World;

struct UiNode {
  SceneObject* object = nullptr;
  RectTransform* rect = nullptr;  // null: the object fills its parent
  int parent = -1;
  int firstChild = -1, nextSibling = -1;
  int layer = 0;
  UiRect box;             // canvas pixels
  glm::mat3 toWindow{1.0f};
  float alpha = 1.0f;     // canvas groups, multiplied down
  bool interactable = true;
  bool blocksRaycasts = true;
  bool raycasterOn = true;  // the nearest canvas takes touches
  bool paintsOwnGraphics = true;
  bool masks = false;
  UiClip clip;  // window pixels, from its own and its parents' masks
  LayoutGroup* group = nullptr;
  bool ignoreLayout = false;
  uint32_t firstGraphic = 0, graphicCount = 0;
  uint32_t firstElement = 0, elementCount = 0;
  uint32_t firstController = 0, controllerCount = 0;
};

struct UiLayer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  Canvas* root = nullptr;  // the root canvas whose surface the layer is on
  bool world = false;      // on a world-space canvas's plane
  glm::mat4 planeToClip{1.0f};  // world layers: through their camera
  glm::vec4 viewport{0.0f};     // world layers: the camera's rect, window pixels
  float distance = 0.0f;        // world layers: metres from the camera, for ordering
  bool drawn = true;            // false for a world layer with no camera to be seen through
};

class UiLayout {
 public:
  // Gathers the world's canvases and lays them out for this window size.
  void Build(World& world, glm::vec2 windowSize);
  // Appends every visible graphic, back to front.
  void Paint(UiDrawList& list) const;
  // The object of the front-most raycast target under a window point, or null.
  SceneObject* Raycast(glm::vec2 windowPoint) const;
  // A node's surface point in window pixels (through the camera for world canvases).
  std::optional<glm::vec2> ToWindow(const UiNode& node, glm::vec2 surfacePoint) const;

  const std::vector<UiNode>& Nodes() const { return nodes_; }
  // The node of an object laid out in the last build, or null.
  const UiNode* Find(const SceneObject& object) const;
  // Layers back to front: world canvases (by sorting order, then farthest first), then screen ones.
  const std::vector<int>& LayerOrder() const { return layerOrder_; }
  const std::vector<UiLayer>& Layers() const { return layers_; }
  bool IsPaintable(const UiNode& node, const Graphic& graphic) const;

 private:
  struct Inherited {
    int parent;
    int layer;
    float alpha;
    bool interactable, blocksRaycasts, raycasterOn;
  };
  void Gather(SceneObject& object, const Inherited& from);
  static float RootScale(const Canvas& canvas, glm::vec2 windowSize);
  void PlaceRoot(Canvas& canvas, glm::vec2 windowSize, size_t rootIndex);
  void Measure(int axis);
  void Place(int axis);
  void ComputeMatrices();

  std::vector<UiNode> nodes_;
  std::vector<UiLayer> layers_;
  std::vector<int> layerOrder_;
  std::vector<Graphic*> graphics_;
  std::vector<ILayoutElement*> elements_;
  std::vector<ILayoutSelfController*> controllers_;
  std::vector<RectTransform*> scratch_;
  std::vector<RectTransform*> resized_;
};

}  // namespace engine
