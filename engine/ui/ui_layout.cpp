/*
 * Flattens the active canvases into a list of nodes, lays them out, and then paints and hit-tests
 * from that same list. Gather stores each parent before its children, and the passes rely on it:
 * Measure walks backward so children answer first, Place and ComputeMatrices walk forward so
 * parents are settled first. Painting goes forward and hit testing backward, so the node drawn
 * last is hit first. Build must run before the other queries, and its results describe the tree as
 * it stood then, through raw pointers to objects and components.
 */
#include "engine/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Matches the exact type only; a class derived from T does not count, unlike with the
// dynamic_casts in Gather.
template <class T>
bool Is(const Component& c) {
  return &c.Type() == &T::StaticType();
}

glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  // glm stores columns, so the third column is the offset added to a point (x, y, 1).
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

glm::mat3 Scale(float s) { return glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1)); }

// Plane pixels (x right, y down, from the rectangle's top left) to the canvas
// object's local space (metres before its scale, y up, the pivot at the origin).
glm::mat4 PlaneToLocal(glm::vec2 size, glm::vec2 pivot) {
  // The second column flips y and the fourth moves the pivot to the origin. For a 100x100 plane
  // with a centred pivot, (0, 0) maps to (-50, 50) and (100, 100) to (50, -50).
  glm::mat4 m(1.0f);
  m[1] = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f);
  m[3] = glm::vec4(-pivot.x * size.x, pivot.y * size.y, 0.0f, 1.0f);
  return m;
}

}  // namespace

void UiLayout::Build(World& world, glm::vec2 windowSize) {
  nodes_.clear();
  layers_.clear();
  layerOrder_.clear();
  graphics_.clear();
  elements_.clear();
  controllers_.clear();
  resized_.clear();

  std::vector<Canvas*> roots;
  for (Canvas* canvas : Canvas::AllEnabled(world)) {
    if (canvas->GetSceneObject().ActiveInHierarchy() && !canvas->IsDestroyRequested() && canvas->IsRoot()) roots.push_back(canvas);
  }
  // The stable sort keeps canvases of equal order in the sequence AllEnabled gave them.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });

  for (Canvas* canvas : roots) {
    // The scale has to be known before Gather, which copies it to nested canvases, and before
    // PlaceRoot, which divides by it.
    canvas->scaleFactor_ = RootScale(*canvas, windowSize);
    const int layer = static_cast<int>(layers_.size());
    layers_.push_back({canvas, canvas->SortingOrder(), canvas});
    // Gather pushes the canvas's own node first, so this index is the root's once it returns.
    const size_t rootIndex = nodes_.size();
    Gather(canvas->GetSceneObject(), {-1, layer, 1.0f, true, true, true});
    PlaceRoot(*canvas, windowSize, rootIndex);
    // Layers after this root's were added by its own Gather, for nested canvases that override
    // sorting. They were copied before PlaceRoot filled in the surface values, so those are handed
    // over now.
    for (size_t nested = static_cast<size_t>(layer) + 1; nested < layers_.size(); ++nested) {
      UiLayer& l = layers_[nested];
      const UiLayer& r = layers_[layer];
      l.world = r.world, l.planeToClip = r.planeToClip, l.viewport = r.viewport, l.distance = r.distance, l.drawn = r.drawn;
    }
  }
  // Width is measured and placed for the whole tree before height is measured, so the vertical
  // pass can build on what the horizontal one wrote.
  for (int axis = 0; axis < 2; ++axis) {
    Measure(axis);
    Place(axis);
  }
  ComputeMatrices();

  layerOrder_.resize(layers_.size());
  for (size_t i = 0; i < layers_.size(); ++i) layerOrder_[i] = static_cast<int>(i);
  // World planes belong to the scene, so the screen's interface covers them.
  std::stable_sort(layerOrder_.begin(), layerOrder_.end(), [&](int a, int b) {
    const UiLayer &la = layers_[a], &lb = layers_[b];
    if (la.world != lb.world) return la.world;
    // Within the same kind the lower order draws first. World layers of equal order go from far to
    // near, so one at distance 8 is drawn before one at 3; equal screen layers keep their
    // gathering order.
    if (la.sortingOrder != lb.sortingOrder) return la.sortingOrder < lb.sortingOrder;
    return la.world && la.distance > lb.distance;
  });

  // Listeners may change the tree; they hear of it once the layout is complete.
  for (RectTransform* rect : std::vector<RectTransform*>(resized_)) rect->OnDimensionsChanged.Invoke();
}

float UiLayout::RootScale(const Canvas& canvas, glm::vec2 windowSize) {
  const CanvasScaler* scaler = canvas.GetSceneObject().GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1.0f;
  switch (canvas.EffectiveMode()) {
    case CanvasRenderMode::ScreenSpaceOverlay:
      return scaler->ScaleFor(windowSize);
    case CanvasRenderMode::ScreenSpaceCamera: {
      Camera& camera = *canvas.ViewCamera();
      // RootScale runs before PlaceRoot, so a camera that is not active must get its size here
      // already, or PixelRect would be read without it.
      if (!camera.IsActiveAndEnabled()) camera.SetTargetSize(glm::ivec2(windowSize));
      const glm::vec4 view = camera.PixelRect();
      return scaler->ScaleFor({view.z, view.w});
    }
    case CanvasRenderMode::WorldSpace:
      return 1.0f;  // plane pixels are the canvas's own; its Transform's scale sizes them in metres
  }
  return 1.0f;
}

void UiLayout::PlaceRoot(Canvas& canvas, glm::vec2 windowSize, size_t rootIndex) {
  UiNode& root = nodes_[rootIndex];
  UiLayer& layer = layers_[root.layer];
  const float scale = canvas.ScaleFactor();
  Camera* camera = canvas.ViewCamera();
  // The renderer sizes the cameras it draws; an interface camera it does not draw is sized here.
  if (camera && !camera->IsActiveAndEnabled()) camera->SetTargetSize(glm::ivec2(windowSize));

  switch (canvas.EffectiveMode()) {
    case CanvasRenderMode::ScreenSpaceOverlay: {
      // The box is in canvas pixels and toWindow scales it back: a 1440x2560 window at scale 2
      // gives a 720x1280 box.
      root.box = {glm::vec2(0.0f), windowSize / scale};
      root.toWindow = Scale(scale);
      return;
    }
    case CanvasRenderMode::ScreenSpaceCamera: {
      const glm::vec4 view = camera->PixelRect();
      const glm::vec2 size(view.z, view.w);
      root.box = {glm::vec2(0.0f), size / scale};
      // The scale applies first and the offset second, because the viewport's corner is already in
      // window pixels.
      root.toWindow = Translation({view.x, view.y}) * Scale(scale);
      return;
    }
    case CanvasRenderMode::WorldSpace: {
      // A world canvas takes its size from its own SizeDelta, not from the window; without a
      // RectTransform it is 100x100 with a centred pivot.
      const glm::vec2 size = root.rect ? root.rect->SizeDelta() : glm::vec2(100.0f);
      const glm::vec2 pivot = root.rect ? root.rect->Pivot() : glm::vec2(0.5f);
      root.box = {glm::vec2(0.0f), size};
      // Under a world root, toWindow therefore yields plane pixels. Painting passes planeToClip
      // along with them, and Raycast converts the pointer to the same surface.
      root.toWindow = glm::mat3(1.0f);
      const Transform& transform = canvas.GetTransform();
      const glm::quat rotation = canvas.FaceCamera() && camera ? camera->GetTransform().Rotation() : transform.Rotation();
      const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(rotation) *
                             glm::scale(glm::mat4(1.0f), transform.LossyScale());
      canvas.planeToWorld_ = pose * PlaneToLocal(size, pivot);
      layer.world = true;
      // Without a camera the canvas is still laid out, but Paint and Raycast skip its layers.
      layer.drawn = camera != nullptr;
      if (camera) {
        layer.planeToClip = camera->ViewProjectionMatrix() * canvas.planeToWorld_;
        layer.viewport = camera->PixelRect();
        layer.distance = glm::length(transform.Position() - camera->GetTransform().Position());
      }
      return;
    }
  }
}

void UiLayout::Gather(SceneObject& object, const Inherited& from) {
  // The slot is taken before anything else so that a parent's index precedes its children's. The
  // node is filled in a local and written back before the recursion, which may reallocate nodes_;
  // the child links are therefore set by index.
  const int index = static_cast<int>(nodes_.size());
  nodes_.push_back({});
  UiNode node;
  node.object = &object;
  node.parent = from.parent;
  node.layer = from.layer;
  node.alpha = from.alpha;
  node.interactable = from.interactable;
  node.blocksRaycasts = from.blocksRaycasts;
  node.raycasterOn = from.raycasterOn;
  // Children are gathered only after this object's components, so each object's graphics, elements
  // and controllers lie together and a first index with a count describes them.
  node.firstGraphic = static_cast<uint32_t>(graphics_.size());
  node.firstElement = static_cast<uint32_t>(elements_.size());
  node.firstController = static_cast<uint32_t>(controllers_.size());
  bool masks = false;
  for (const auto& owned : object.Components()) {
    Component& c = *owned;
    if (Is<RectTransform>(c)) {
      node.rect = static_cast<RectTransform*>(&c);
      continue;
    }
    if (Is<Canvas>(c)) {
      auto& canvas = static_cast<Canvas&>(c);
      if (from.parent >= 0) {
        if (!canvas.Enabled()) {
          // A disabled nested canvas drops its whole subtree: the slot and whatever earlier
          // components had added are removed, and the caller sees from the unchanged node count
          // that nothing came.
          nodes_.pop_back();
          graphics_.resize(node.firstGraphic);
          elements_.resize(node.firstElement);
          controllers_.resize(node.firstController);
          return;
        }
        if (canvas.OverrideSorting()) {
          // The node moves to a layer of its own and its children inherit that, so the subtree
          // sorts apart from the canvas around it.
          node.layer = static_cast<int>(layers_.size());
          // On its root's surface; a world root's plane values are copied once the root is placed.
          UiLayer nested = layers_[from.layer];
          nested.canvas = &canvas;
          nested.sortingOrder = canvas.SortingOrder();
          layers_.push_back(nested);
        }
        canvas.scaleFactor_ = layers_[from.layer].canvas->ScaleFactor();
      }
      // Without a GraphicRaycaster, screen and nested canvases still take pointer hits, while a
      // world-space root takes none.
      const GraphicRaycaster* raycaster = object.GetComponent<GraphicRaycaster>();
      const bool worldRoot = from.parent < 0 && canvas.EffectiveMode() == CanvasRenderMode::WorldSpace;
      node.raycasterOn = raycaster ? raycaster->Enabled() : !worldRoot;
      continue;
    }
    if (!c.Enabled()) continue;
    if (Is<CanvasGroup>(c)) {
      const auto& group = static_cast<const CanvasGroup&>(c);
      // Group values multiply down the tree: 0.8 under a parent at 0.5 gives 0.4. Ignoring the
      // parents resets the inherited values first, leaving 0.8.
      if (group.IgnoreParentGroups()) node.alpha = 1.0f, node.interactable = true, node.blocksRaycasts = true;
      node.alpha *= group.Alpha();
      node.interactable = node.interactable && group.Interactable();
      node.blocksRaycasts = node.blocksRaycasts && group.BlocksRaycasts();
      continue;
    }
    if (Is<Mask>(c)) {
      masks = true;
      // This hides the mask's own graphics from painting only; Raycast does not look at it, so
      // they can still be hit.
      node.paintsOwnGraphics = static_cast<const Mask&>(c).ShowMaskGraphic();
      continue;
    }
    // The tests are not exclusive: a UiImage is both a graphic and a layout element and enters
    // both lists.
    if (auto* graphic = dynamic_cast<Graphic*>(&c)) graphics_.push_back(graphic);
    if (auto* group = dynamic_cast<LayoutGroup*>(&c)) node.group = group;
    if (auto* element = dynamic_cast<ILayoutElement*>(&c)) {
      elements_.push_back(element);
      if (Is<LayoutElement>(c) && static_cast<const LayoutElement&>(c).IgnoreLayout()) node.ignoreLayout = true;
    }
    if (auto* controller = dynamic_cast<ILayoutSelfController*>(&c)) controllers_.push_back(controller);
  }
  node.graphicCount = static_cast<uint32_t>(graphics_.size()) - node.firstGraphic;
  node.elementCount = static_cast<uint32_t>(elements_.size()) - node.firstElement;
  node.controllerCount = static_cast<uint32_t>(controllers_.size()) - node.firstController;
  node.masks = masks;
  nodes_[index] = node;

  const Inherited down{index, node.layer, node.alpha, node.interactable, node.blocksRaycasts, node.raycasterOn};
  int previousChild = -1;
  for (Transform* child : object.GetTransform().Children()) {
    SceneObject& childObject = child->GetSceneObject();
    // Skipping the child leaves out its whole subtree, so the later passes need no activity
    // checks.
    if (!childObject.ActiveSelf() || childObject.IsDestroyRequested()) continue;
    const int childIndex = static_cast<int>(nodes_.size());
    Gather(childObject, down);
    if (static_cast<int>(nodes_.size()) == childIndex) continue;  // a disabled nested canvas
    if (previousChild < 0) {
      nodes_[index].firstChild = childIndex;
    } else {
      nodes_[previousChild].nextSibling = childIndex;
    }
    previousChild = childIndex;
  }
}

void UiLayout::Measure(int axis) {
  // Children have higher indices than their parent, so going backward gives a group the finished
  // sizes of its children.
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    UiNode& node = nodes_[i];
    if (!node.rect) continue;
    LayoutSizes result;
    int bestPriority[3] = {-1000, -1000, -1000};
    auto take = [&](float value, int priority, float& into, int slot) {
      // A negative value means no answer. A higher priority wins outright and equal ones keep the
      // larger value: 80 and 50 at priority 0 give 80, but 30 at priority 1 replaces it. Each of
      // the three sizes is decided separately.
      if (value < 0.0f) return;
      if (priority > bestPriority[slot] || (priority == bestPriority[slot] && value > into)) {
        bestPriority[slot] = priority;
        into = value;
      }
    };
    if (node.group) {
      scratch_.clear();
      for (int c = node.firstChild; c >= 0; c = nodes_[c].nextSibling) {
        if (nodes_[c].rect && !nodes_[c].ignoreLayout) scratch_.push_back(nodes_[c].rect);
      }
      const LayoutSizes g = node.group->Measure(axis, scratch_, *node.rect);
      take(g.min, 0, result.min, 0);
      take(g.preferred, 0, result.preferred, 1);
      take(g.flexible, 0, result.flexible, 2);
    }
    for (uint32_t e = node.firstElement; e < node.firstElement + node.elementCount; ++e) {
      const LayoutRequest r = elements_[e]->RequestLayout(axis, *node.rect);
      const int priority = elements_[e]->LayoutPriority();
      take(r.min, priority, result.min, 0);
      take(r.preferred, priority, result.preferred, 1);
      take(r.flexible, priority, result.flexible, 2);
    }
    // The minimum may come from another component than the preferred size, so the two are
    // reconciled here.
    result.preferred = std::max(result.preferred, result.min);
    node.rect->layout_[axis] = result;
  }
}

void UiLayout::Place(int axis) {
  for (UiNode& node : nodes_) {
    if (node.parent < 0) {
      if (node.rect) {
        node.rect->parentRect_ = node.box;
        node.rect->rect_ = node.box;
      }
    } else {
      const UiRect& parentBox = nodes_[node.parent].box;
      if (node.rect) {
        RectTransform& rect = *node.rect;
        rect.parentRect_.min[axis] = parentBox.min[axis];
        rect.parentRect_.max[axis] = parentBox.max[axis];
        // Controllers run before the rectangle is computed, so a size they set counts in this same
        // pass.
        for (uint32_t k = node.firstController; k < node.firstController + node.controllerCount; ++k) {
          controllers_[k]->SetLayout(axis, rect);
        }
        const UiRect computed = RectTransform::Compute(parentBox, rect.anchorMin_, rect.anchorMax_, rect.pivot_,
                                                       rect.anchoredPosition_, rect.sizeDelta_);
        // Only the current axis is kept; the other is either settled already or still waits for
        // its own pass.
        node.box.min[axis] = computed.min[axis];
        node.box.max[axis] = computed.max[axis];
      } else {
        // An object without a RectTransform passes its parent's box on, so rectangles below it
        // still have something to anchor to.
        node.box.min[axis] = parentBox.min[axis];
        node.box.max[axis] = parentBox.max[axis];
      }
    }
    if (node.group && node.rect) {
      scratch_.clear();
      for (int c = node.firstChild; c >= 0; c = nodes_[c].nextSibling) {
        if (nodes_[c].rect && !nodes_[c].ignoreLayout) scratch_.push_back(nodes_[c].rect);
      }
      // The group reads its own size on this axis, which is settled now.
      node.rect->rect_.min[axis] = node.box.min[axis];
      node.rect->rect_.max[axis] = node.box.max[axis];
      // The children come later in the list, so what the group sets on them is used when the loop
      // computes their boxes.
      node.group->Arrange(axis, scratch_, *node.rect);
    }
  }
}

void UiLayout::ComputeMatrices() {
  for (UiNode& node : nodes_) {
    if (node.parent >= 0) {
      const UiNode& parent = nodes_[node.parent];
      node.toWindow = parent.toWindow;
      const Transform& transform = node.object->GetTransform();
      const glm::vec3 scale = transform.LocalScale();
      const glm::quat rotation = transform.LocalRotation();
      // Only the z and w parts are read, for a turn about z: 0.7071 in both gives 2 * atan2 = 90
      // degrees.
      const bool turned = std::abs(rotation.z) > 1e-6f;
      if (node.rect && (turned || scale.x != 1.0f || scale.y != 1.0f)) {
        const glm::vec2 pivot = node.box.min + node.box.Size() * node.rect->pivot_;
        // Counter-clockwise on screen, y being down.
        const float angle = turned ? 2.0f * std::atan2(rotation.z, rotation.w) : 0.0f;
        // At 90 degrees the point (1, 0) goes to (0, -1), which is up on screen.
        const float c = std::cos(angle), s = std::sin(angle);
        const glm::mat3 turn(glm::vec3(c * scale.x, -s * scale.x, 0.0f), glm::vec3(s * scale.y, c * scale.y, 0.0f),
                             glm::vec3(0.0f, 0.0f, 1.0f));
        // Read from the right: the pivot moves to the origin, the turn and scale apply, the pivot
        // moves back, and the parent's matrix comes last.
        node.toWindow = node.toWindow * Translation(pivot) * turn * Translation(-pivot);
      }
    }
    if (node.rect) {
      RectTransform& rect = *node.rect;
      // A rectangle laid out for the first time is not reported as resized.
      if (rect.laidOut_ && rect.rect_.Size() != node.box.Size()) resized_.push_back(&rect);
      rect.rect_ = node.box;
      rect.toWindow_ = node.toWindow;
      rect.parentToWindow_ = node.parent >= 0 ? nodes_[node.parent].toWindow : node.toWindow;
      rect.canvas_ = layers_[node.layer].root;
      rect.laidOutPosition_ = rect.anchoredPosition_;
      rect.laidOut_ = true;
    }
    // A masked node clips to its own bounds inside whatever its parents clip to.
    const UiClip* inherited = node.parent >= 0 && nodes_[node.parent].clip.enabled ? &nodes_[node.parent].clip : nullptr;
    if (node.masks) {
      UiRect bounds = node.rect ? node.rect->WindowBounds() : node.box;
      // A clip already holds the intersection of the masks above it, so looking at the direct
      // parent is enough: 0..100 inside 50..150 leaves 50..100.
      if (inherited) bounds = bounds.Intersect(inherited->rect);
      node.clip = {true, bounds};
    } else if (inherited) {
      node.clip = *inherited;
    } else {
      node.clip = {};
    }
  }
}

bool UiLayout::IsPaintable(const UiNode& node, const Graphic& graphic) const {
  return node.paintsOwnGraphics && graphic.Enabled() && node.alpha > 0.0f;
}

void UiLayout::Paint(UiDrawList& list) const {
  for (int layer : layerOrder_) {
    const UiLayer& l = layers_[layer];
    if (!l.drawn) continue;
    list.SetWorldView(l.world ? std::optional<UiWorldView>(UiWorldView{l.planeToClip, l.viewport}) : std::nullopt);
    // Gathering order is painting order: a parent lies beneath its children and an earlier sibling
    // beneath a later one.
    for (const UiNode& node : nodes_) {
      if (node.layer != layer || node.graphicCount == 0 || !node.rect) continue;
      // Rows scrolled out of a list cost nothing.
      if (node.clip.enabled && node.rect->WindowBounds().Intersect(node.clip.rect).Empty()) continue;
      // The length of the first column is the horizontal scale from canvas to surface pixels,
      // whatever the rotation.
      const float windowScale = glm::length(glm::vec2(node.toWindow[0]));
      for (uint32_t g = node.firstGraphic; g < node.firstGraphic + node.graphicCount; ++g) {
        Graphic& graphic = *graphics_[g];
        if (!IsPaintable(node, graphic)) continue;
        glm::vec4 colour = graphic.Color() * graphic.Tint();
        colour.a *= node.alpha;
        if (colour.a <= 0.0f) continue;
        graphic.Paint({list, *node.rect, colour, node.alpha, node.clip, windowScale});
      }
    }
  }
  // Geometry added after the interface is then taken as window pixels again, not as lying on the
  // last world plane.
  list.SetWorldView(std::nullopt);
}

SceneObject* UiLayout::Raycast(glm::vec2 windowPoint) const {
  for (auto layer = layerOrder_.rbegin(); layer != layerOrder_.rend(); ++layer) {
    const UiLayer& l = layers_[*layer];
    if (!l.drawn) continue;
    // A world canvas is only visible inside its camera's viewport, so a pointer outside that
    // cannot hit it.
    if (l.world && !UiRect::FromPositionSize({l.viewport.x, l.viewport.y}, {l.viewport.z, l.viewport.w}).Contains(windowPoint)) continue;
    const std::optional<glm::vec2> surface = l.root->WindowToSurface(windowPoint);
    if (!surface) continue;
    const glm::vec2 p = *surface;
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
      const UiNode& node = *it;
      if (node.layer != *layer || !node.rect || !node.blocksRaycasts || !node.raycasterOn) continue;
      bool target = false;
      for (uint32_t g = node.firstGraphic; g < node.firstGraphic + node.graphicCount && !target; ++g) {
        // One enabled target graphic is enough. Alpha plays no part, so a fully transparent
        // graphic still catches the pointer.
        target = graphics_[g]->RaycastTarget() && graphics_[g]->Enabled();
      }
      if (!target) continue;
      // The clip and the point are both in the layer's surface units, so parts cut off by a mask
      // are not hit.
      if (node.clip.enabled && !node.clip.rect.Contains(p)) continue;
      if (node.rect->ContainsWindowPoint(p)) return node.object;
    }
  }
  return nullptr;
}

std::optional<glm::vec2> UiLayout::ToWindow(const UiNode& node, glm::vec2 surfacePoint) const {
  const UiLayer& layer = layers_[node.layer];
  if (!layer.drawn) return std::nullopt;
  return layer.root->SurfaceToWindow(surfacePoint);
}

const UiNode* UiLayout::Find(const SceneObject& object) const {
  // A linear search; the result is null for an object that was not gathered, and the pointer lasts
  // only until the next Build clears the nodes.
  for (const UiNode& node : nodes_) {
    if (node.object == &object) return &node;
  }
  return nullptr;
}

}  // namespace engine
