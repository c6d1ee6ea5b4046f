#pragma once
// Alpha, interactivity and touch blocking for a whole subtree. Groups multiply
// down the tree (alpha) and combine with "and" (interactable, blocksRaycasts)
// unless a group ignores its parents.
#include "engine/scene/component.h"

namespace engine {

class CanvasGroup final : public Component {
  ENGINE_TYPE(CanvasGroup)
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

  void Reflect(FieldVisitor& v) override;

 private:
  float alpha_ = 1.0f;  // 0..1
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

// The combined effect of the enabled groups on an object and its parents.
struct GroupEffect {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};
class SceneObject;
GroupEffect GroupEffectOn(const SceneObject& object);

}  // namespace engine
