#pragma once
#include <optional>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {
class FieldVisitor;
}

// Shows one group of objects and hides the other, held inside a component's
// authored fields. Objects destroyed since they were authored are skipped.
class SceneObjectsSwitcher {
 public:
  // Acts only when the state differs from the last switch (or on the first one).
  void SwitchActivity(bool isEnabled);
  // Both groups to `isEnabled`; the remembered state is left alone.
  void SwitchFullActivity(bool isEnabled);

  std::vector<engine::Ref<engine::SceneObject>> enabledObjects;
  std::vector<engine::Ref<engine::SceneObject>> disabledObjects;

  void Reflect(engine::FieldVisitor& v);

 private:
  std::optional<bool> _isActive;  // run time only: empty until the first switch
};
