/*
 * Keeps two flags set by pointer events and combines them with the interactable test into a state,
 * whose colour tints the target graphic. LateUpdate works the state out afresh each time it runs,
 * so a change of flag, colours or canvas group shows without any notice being sent. Disabling
 * clears both flags and resets the tint.
 */
#include "engine/ui/selectable.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

ENGINE_DEFINE_ABSTRACT_TYPE(Selectable, Component)

void ColorBlock::Reflect(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
  v.Field("colorMultiplier", colorMultiplier);
}

bool Selectable::IsInteractable() const {
  return interactable_ && Enabled() && GroupEffectOn(GetSceneObject()).interactable;
}

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* graphic = targetGraphic_.Get()) return graphic;
  return GetSceneObject().GetComponent<Graphic>();
}

SelectionState Selectable::CurrentState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Needs both flags: moving off while still held shows Normal, and coming back shows Pressed
  // again.
  if (down_ && inside_) return SelectionState::Pressed;
  if (inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
  down_ = true;
  // Lets the press show even when no enter came before the down.
  inside_ = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
  down_ = false;
  // A finger lifted is no longer over anything; the mouse still hovers.
  if (data.pointerId != 0) inside_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { inside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { inside_ = false; }

void Selectable::LateUpdate() {
  Graphic* graphic = TargetGraphic();
  if (!graphic) return;
  glm::vec4 tint = colors_.normalColor;
  switch (CurrentState()) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: tint = colors_.highlightedColor; break;
    case SelectionState::Pressed: tint = colors_.pressedColor; break;
    case SelectionState::Disabled: tint = colors_.disabledColor; break;
  }
  // The multiplier scales alpha too: the default disabled alpha of 0.5 becomes 1 with a multiplier
  // of 2.
  graphic->SetTint(tint * colors_.colorMultiplier);
}

void Selectable::OnDisable() {
  // Otherwise a control disabled in mid-press could look pressed once enabled again.
  down_ = inside_ = false;
  if (Graphic* graphic = TargetGraphic()) graphic->SetTint(glm::vec4(1.0f));
}

void Selectable::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_interactable", interactable_);
  v.Field("_targetGraphic", targetGraphic_);
  v.Field("_colors", colors_);
}

}  // namespace engine
