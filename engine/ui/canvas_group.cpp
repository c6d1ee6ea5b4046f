/*
 * Loads a canvas group's settings and folds the groups above an object into one effect.
 */
#include "engine/ui/canvas_group.h"

#include "engine/assets/field_visitor.h"
#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_DEFINE_TYPE(CanvasGroup, Component)

void CanvasGroup::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("_alpha", alpha_);
  v.Field("_interactable", interactable_);
  v.Field("_blocksRaycasts", blocksRaycasts_);
  v.Field("_ignoreParentGroups", ignoreParentGroups_);
}

GroupEffect GroupEffectOn(const SceneObject& object) {
  GroupEffect effect;
  // The walk starts at the object itself. Alpha 0.5 under a parent group of 0.8 gives 0.4.
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    const CanvasGroup* group = t->GetSceneObject().GetComponent<CanvasGroup>();
    if (!group || !group->Enabled()) continue;
    effect.alpha *= group->Alpha();
    effect.interactable = effect.interactable && group->Interactable();
    effect.blocksRaycasts = effect.blocksRaycasts && group->BlocksRaycasts();
    // Checked after the group's own values are folded in, so only those above it are dropped. A
    // disabled group never gets here and cannot cut the chain.
    if (group->IgnoreParentGroups()) break;
  }
  return effect;
}

}  // namespace engine
