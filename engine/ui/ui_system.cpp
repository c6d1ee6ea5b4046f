/*
 * Turns pointer and key events into handler calls on scene objects, and answers lookups about what
 * is on screen. A pointer event lays the canvases out again, updates hover, then runs the press,
 * drag and release state kept per pointer id in tracks_. The object hit is a starting point: the
 * code climbs from it to the first parent with an enabled handler. IsVisible, IsInteractable and
 * CenterOf read the layout as last built, so UpdateLayout has to run before them; Find and
 * VisibleButtons do that themselves.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <functional>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/physics_raycaster.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

World* CurrentWorld() {
  Engine* engine = Engine::TryCurrent();
  return engine ? &engine->GetWorld() : nullptr;
}

template <class Handler>
bool Handles(const SceneObject& object) {
  for (const auto& c : object.Components()) {
    if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
  }
  return false;
}

// The hit object or its nearest parent with an enabled handler.
template <class Handler>
SceneObject* FindHandler(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->GetTransform().Parent() ? &o->GetTransform().Parent()->GetSceneObject() : nullptr) {
    if (Handles<Handler>(*o)) return o;
  }
  return nullptr;
}

// A null object is a no-op, so callers can pass an empty reference's Get() straight in. Enabled is
// tested just before each call, so a handler switched off by an earlier one in the same send is
// skipped.
template <class Handler, class Call>
void Send(SceneObject* object, Call call) {
  if (!object) return;
  for (Handler* handler : object->GetComponents<Handler>()) {
    if (auto* component = dynamic_cast<Component*>(handler); component && component->IsActiveAndEnabled()) call(*handler);
  }
}

std::vector<SceneObject*> Chain(SceneObject* from) {
  std::vector<SceneObject*> chain;
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) chain.push_back(&t->GetSceneObject());
  return chain;
}

// Matches whole names only: "Ok" fits "Menu/Ok" because the character before it is '/', but not
// "MenuOk". The size check comes first because the subtraction below it is unsigned.
bool EndsWith(const std::string& path, std::string_view tail) {
  if (tail.size() > path.size()) return false;
  if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0) return false;
  return tail.size() == path.size() || path[path.size() - tail.size() - 1] == '/';
}

}  // namespace

// Both listeners capture this, so the destructor has to remove them while the Input is still
// alive.
UiSystem::UiSystem(Input& input) : input_(input) {
  pointerListener_ = input_.OnPointer.Add([this](const PointerEvent& e) { HandlePointer(e); });
  keyListener_ = input_.OnKey.Add([this](const KeyEvent& e) { HandleKey(e); });
}

UiSystem::~UiSystem() {
  input_.OnPointer.Remove(pointerListener_);
  input_.OnKey.Remove(keyListener_);
}

UiSystem* UiSystem::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<UiSystem>() : nullptr;
}

UiRect UiSystem::SafeArea() const {
  return safeArea_.value_or(UiRect{glm::vec2(0.0f), glm::vec2(WindowSize())});
}

// With no current engine the previous layout stays as it was.
void UiSystem::UpdateLayout() {
  if (World* world = CurrentWorld()) layout_.Build(*world, glm::vec2(WindowSize()));
}

const UiDrawList& UiSystem::BuildDrawList() {
  UpdateLayout();
  drawList_.Clear();
  layout_.Paint(drawList_);
  return drawList_;
}

void UiSystem::Draw() {
  BuildDrawList();
  if (backend_) backend_->Render(drawList_, WindowSize());
}

SceneObject* UiSystem::Raycast(glm::vec2 p) {
  UpdateLayout();
  return layout_.Raycast(p);
}

// The selection changes before either handler runs, so OnDeselect already sees the new object in
// Selected(). Null clears the selection, and selecting the same object again sends nothing.
void UiSystem::SetSelected(SceneObject* object) {
  SceneObject* previous = selected_.Get();
  if (previous == object) return;
  selected_ = object;
  Send<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.OnDeselect(); });
  Send<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

// Compares the parent chains of the old and new hit, so shared parents hear nothing. Moving from
// Panel/A to Panel/B sends an exit to A and an enter to B, while Panel stays hovered. Exits all go
// out before enters, each from child to parent.
void UiSystem::UpdateHover(Track& track, SceneObject* hit) {
  SceneObject* before = track.data.hovered.Get();
  if (before == hit) return;
  const std::vector<SceneObject*> oldChain = Chain(before), newChain = Chain(hit);
  track.data.hovered = hit;
  for (SceneObject* o : oldChain) {
    if (std::find(newChain.begin(), newChain.end(), o) == newChain.end()) {
      Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(track.data); });
    }
  }
  for (SceneObject* o : newChain) {
    if (std::find(oldChain.begin(), oldChain.end(), o) == oldChain.end()) {
      Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(track.data); });
    }
  }
}

// The first raycaster to hit wins. On a miss the world position and normal in data keep their
// earlier values.
SceneObject* UiSystem::RaycastWorld(glm::vec2 windowPoint, PointerEventData& data) {
  World* world = CurrentWorld();
  if (!world) return nullptr;
  for (const PhysicsRaycaster* raycaster : PhysicsRaycaster::InDrawingOrderFrontFirst(*world)) {
    RaycastHit hit;
    if (!raycaster->Raycast(windowPoint, hit)) continue;
    data.worldPosition = hit.point;
    data.worldNormal = hit.normal;
    return &hit.collider->GetSceneObject();
  }
  return nullptr;
}

void UiSystem::HandlePointer(const PointerEvent& event) {
  Track& track = tracks_[event.pointerId];
  PointerEventData& data = track.data;
  data.pointerId = event.pointerId;
  // The stored position dates from this pointer's previous event, so a press far from the last one
  // would otherwise report the gap between them as movement.
  data.delta = event.phase == PointerPhase::Down ? glm::vec2(0.0f) : event.position - data.position;
  data.position = event.position;
  SceneObject* hit = Raycast(event.position);
  UpdateHover(track, hit);

  switch (event.phase) {
    case PointerPhase::Down: {
      track.down = true;
      track.overUi = hit != nullptr;
      data.pressPosition = event.position;
      data.dragging = false;
      SceneObject* under = hit ? hit : RaycastWorld(event.position, data);
      SceneObject* press = FindHandler<IPointerDownHandler>(under);
      SceneObject* click = FindHandler<IPointerClickHandler>(under);
      // An object that takes clicks but not presses still becomes the pressed one, so it can
      // receive OnPointerUp on release.
      data.pressed = press ? press : click;
      data.dragged = FindHandler<IDragHandler>(under);
      track.clickTarget = click;
      // Runs before OnPointerDown, so a selection made by that handler is kept. Pressing the
      // scene, or interface with no select handler above it, clears the selection.
      SetSelected(hit ? FindHandler<ISelectHandler>(hit) : nullptr);
      Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
      if (!hit) OnPointerNotOverUi.Invoke(event);
      return;
    }
    case PointerPhase::Move: {
      if (!track.down) return;
      if (!track.overUi) OnPointerNotOverUi.Invoke(event);
      SceneObject* dragged = data.dragged.Get();
      if (!dragged) return;
      // Measured from the press, not the last move: pressed at (100, 100), a move to (106, 108) is
      // exactly 10 away and begins the drag. The same event then sends the first OnDrag too.
      if (!data.dragging && glm::distance(event.position, data.pressPosition) >= kDragThreshold) {
        data.dragging = true;
        // A drag taken by something else (a list behind a button) is not a tap on the button.
        if (track.clickTarget.Get() != dragged) track.clickTarget.Reset();
        Send<IBeginDragHandler>(dragged, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      }
      if (data.dragging) Send<IDragHandler>(dragged, [&](IDragHandler& h) { h.OnDrag(data); });
      return;
    }
    case PointerPhase::Up: {
      if (!track.down) return;
      track.down = false;
      Send<IPointerUpHandler>(data.pressed.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
      // A click needs the release to resolve to the same handler as the press. Both ends climb the
      // parents, so pressing a button's edge and releasing over its label still counts.
      if (SceneObject* click = track.clickTarget.Get()) {
        SceneObject* under = hit ? hit : RaycastWorld(event.position, data);
        if (FindHandler<IPointerClickHandler>(under) == click) {
          Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
      }
      // Comes after up and click, and before the resets below, so all three handlers still find
      // the pressed and dragged objects in data.
      if (data.dragging) Send<IEndDragHandler>(data.dragged.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
      if (!track.overUi) OnPointerNotOverUi.Invoke(event);
      data.dragging = false;
      data.pressed.Reset();
      data.dragged.Reset();
      track.clickTarget.Reset();
      // A lifted finger hovers over nothing.
      if (event.pointerId != 0) UpdateHover(track, nullptr);
      return;
    }
  }
}

void UiSystem::HandleKey(const KeyEvent& event) {
  Send<IKeyHandler>(selected_.Get(), [&](IKeyHandler& h) { h.OnKey(event); });
}

std::string UiSystem::PathOf(const SceneObject& object) {
  std::vector<const std::string*> names;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) names.push_back(&t->GetSceneObject().Name());
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// The layout is rebuilt first because narrowing by visibility reads it. Inactive objects are
// searched as well, so a hidden one is found when its path is the only match.
UiLookup UiSystem::Find(std::string_view path) {
  UiLookup result;
  World* world = CurrentWorld();
  if (!world || path.empty()) {
    result.error = "no interface object '" + std::string(path) + "'";
    return result;
  }
  UpdateLayout();
  std::vector<SceneObject*> matches;
  for (SceneObject* root : world->Roots()) {
    root->VisitHierarchy(true, [&](SceneObject& o) {
      if (!o.IsDestroyRequested() && o.GetComponent<RectTransform>() && EndsWith(PathOf(o), path)) matches.push_back(&o);
      return true;
    });
  }
  if (matches.size() > 1) {
    std::vector<SceneObject*> visible;
    for (SceneObject* o : matches) {
      if (IsVisible(*o)) visible.push_back(o);
    }
    // If none is visible the full list stays, so two hidden matches report an ambiguity rather
    // than "no interface object".
    if (!visible.empty()) matches = visible;
  }
  if (matches.empty()) {
    result.error = "no interface object '" + std::string(path) + "'";
  } else if (matches.size() > 1) {
    result.error = "'" + std::string(path) + "' matches " + std::to_string(matches.size()) + " objects, e.g. " +
                   PathOf(*matches[0]) + " and " + PathOf(*matches[1]);
  } else {
    result.object = matches.front();
  }
  return result;
}

// Empty when the object was not in the last build, or has no rect of its own.
std::optional<glm::vec2> UiSystem::WindowCenterOf(const SceneObject& object) const {
  const UiNode* node = layout_.Find(object);
  if (!node || !node->rect) return std::nullopt;
  return layout_.ToWindow(*node, node->rect->WindowCenter());
}

bool UiSystem::IsVisible(const SceneObject& object) {
  const UiNode* node = layout_.Find(object);
  if (!node || node->alpha <= 0.0f || !node->rect) return false;
  const std::optional<glm::vec2> center = WindowCenterOf(object);
  return center && UiRect{glm::vec2(0.0f), glm::vec2(WindowSize())}.Contains(*center);
}

bool UiSystem::IsInteractable(const SceneObject& object) {
  if (!IsVisible(object)) return false;
  if (const Selectable* control = object.GetComponent<Selectable>(); control && !control->IsInteractable()) return false;
  // Asks layout_ directly, since UiSystem::Raycast would rebuild the layout and VisibleButtons is
  // walking its nodes when it calls this. IsVisible has already shown that the centre exists. A
  // hit on a child, such as a button's label, counts as reaching the object.
  SceneObject* hit = layout_.Raycast(*WindowCenterOf(object));
  return hit && (hit == &object || hit->GetTransform().IsChildOf(object.GetTransform()));
}

std::optional<glm::vec2> UiSystem::CenterOf(const SceneObject& object) { return WindowCenterOf(object); }

std::vector<UiButtonInfo> UiSystem::VisibleButtons() {
  UpdateLayout();
  std::vector<UiButtonInfo> buttons;
  // Walks all nodes once per layer, so the result follows the drawing order of layers rather than
  // the order in which nodes were gathered.
  for (int layer : layout_.LayerOrder()) {
    for (const UiNode& node : layout_.Nodes()) {
      if (node.layer != layer || !node.rect) continue;
      Selectable* control = node.object->GetComponent<Selectable>();
      if (!control || !control->IsActiveAndEnabled() || !IsInteractable(*node.object)) continue;
      buttons.push_back({PathOf(*node.object), node.object, control, *WindowCenterOf(*node.object)});
    }
  }
  return buttons;
}

}  // namespace engine
