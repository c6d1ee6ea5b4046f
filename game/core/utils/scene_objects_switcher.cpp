/*
 * Switches two groups of objects, either in opposition or together. Only the opposed switch
 * remembers its state.
 */
#include "core/utils/scene_objects_switcher.h"

#include "engine/assets/field_visitor.h"

namespace {

void SetAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
  for (const auto& ref : objects) {
    if (engine::SceneObject* object = ref.Get()) object->SetActive(active);
  }
}

}  // namespace

void SceneObjectsSwitcher::SwitchActivity(bool isEnabled) {
  // An empty optional equals neither true nor false, so the first call always goes through.
  if (_isActive == isEnabled) return;
  _isActive = isEnabled;
  SetAll(enabledObjects, isEnabled);
  SetAll(disabledObjects, !isEnabled);
}

// After SwitchActivity(true) and SwitchFullActivity(false), another SwitchActivity(true) returns
// early and the objects stay hidden.
void SceneObjectsSwitcher::SwitchFullActivity(bool isEnabled) {
  SetAll(enabledObjects, isEnabled);
  SetAll(disabledObjects, isEnabled);
}

void SceneObjectsSwitcher::Reflect(engine::FieldVisitor& v) {
  v.Field("enabledObjects", enabledObjects);
  v.Field("disabledObjects", disabledObjects);
}
