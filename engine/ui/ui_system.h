#pragma once
// The interface's engine system: pointer events to the controls, layout, the
// frame's draw list, and the queries the script driver asks. Registered by the
// host (or a test fixture) with AddSystem and SetService<UiSystem>; it listens to
// the Input it is given, which must outlive it.
//
// Pointer routing: each event goes to the front-most raycast target under the
// pointer (canvases by sort order, then later siblings first) and from there up
// its parents to the first handler (see pointer_handlers.h). A press that starts
// over no raycast target belongs to the scene: its down, moves and up are raised
// as OnPointerNotOverUi so the game can ray-cast into the world, and where a
// PhysicsRaycaster's camera sees a collider under it, that collider's object
// takes the press as an interface object would.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/platform/input.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_layout.h"

namespace engine {

class Selectable;

// Draws the frame's interface; the GL one is GlUiRenderer.
class UiBackend {
 public:
  virtual ~UiBackend() = default;
  virtual void Render(const UiDrawList& list, glm::ivec2 windowSize) = 0;
};

struct UiButtonInfo {
  std::string path;  // names from the scene root, '/' between
  SceneObject* object = nullptr;
  Selectable* control = nullptr;
  glm::vec2 center{0.0f};  // window pixels
};

struct UiLookup {
  SceneObject* object = nullptr;
  std::string error;  // why nothing was found
};

class UiSystem final : public EngineSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;  // window pixels moved while down before a drag begins

  explicit UiSystem(Input& input);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The current engine's; null when none was registered.
  static UiSystem* Current();

  void SetBackend(UiBackend* backend) { backend_ = backend; }
  glm::ivec2 WindowSize() const { return input_.WindowSize(); }
  // The part of the window clear of notches and rounded corners, window pixels.
  // The whole window until the platform sets it.
  void SetSafeArea(const UiRect& area) { safeArea_ = area; }
  UiRect SafeArea() const;

  // Lays out every canvas for the current window.
  void UpdateLayout();
  const UiLayout& Layout() const { return layout_; }
  // Lays out and rebuilds the draw list.
  const UiDrawList& BuildDrawList();
  const UiDrawList& DrawList() const { return drawList_; }
  // Builds the draw list and hands it to the back-end, if one is set.
  void Draw() override;

  // The object of the front-most raycast target at a window point (as laid out now).
  SceneObject* Raycast(glm::vec2 windowPoint);
  bool IsPointerOverUi(glm::vec2 windowPoint) { return Raycast(windowPoint) != nullptr; }

  // The selected object hears key events (an input field being typed in).
  SceneObject* Selected() const { return selected_.Get(); }
  void SetSelected(SceneObject* object);

  // Names from the scene root, '/' between.
  static std::string PathOf(const SceneObject& object);
  // An interface object (one with a RectTransform) whose path ends with `path`,
  // active or not. Several matches are narrowed to the visible ones; still
  // several, or none, is an error.
  UiLookup Find(std::string_view path);
  // Laid out (active, under enabled canvases), not faded out, its centre in the window.
  bool IsVisible(const SceneObject& object);
  // Visible, its control (if it has one) interactable, and a tap at its centre reaches it.
  bool IsInteractable(const SceneObject& object);
  std::optional<glm::vec2> CenterOf(const SceneObject& object);  // window pixels
  // Visible interactable controls, back to front.
  std::vector<UiButtonInfo> VisibleButtons();

  Event<const PointerEvent&> OnPointerNotOverUi;

 private:
  struct Track {
    bool down = false;
    bool overUi = false;
    PointerEventData data;
    Ref<SceneObject> clickTarget;
  };

  void HandlePointer(const PointerEvent& event);
  void HandleKey(const KeyEvent& event);
  void UpdateHover(Track& track, SceneObject* hit);
  // The collider's object under a window point seen by a PhysicsRaycaster; fills the data's world hit.
  SceneObject* RaycastWorld(glm::vec2 windowPoint, PointerEventData& data);
  std::optional<glm::vec2> WindowCenterOf(const SceneObject& object) const;

  Input& input_;
  ListenerId pointerListener_ = 0;
  ListenerId keyListener_ = 0;
  UiBackend* backend_ = nullptr;
  std::optional<UiRect> safeArea_;
  UiLayout layout_;
  UiDrawList drawList_;
  std::map<int, Track> tracks_;
  Ref<SceneObject> selected_;
};

}  // namespace engine
