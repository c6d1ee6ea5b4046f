#pragma once
// Dresses a character's body parts with a skin's meshes, materials and bone
// bindings. The bone map (every node under the skeleton root, by name) is built
// on first use.
#include <map>
#include <string>
#include <vector>

#include "core/i_full_inititable.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class CharacterSkinController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterSkinController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  void Dispose() override {}

  // Later bones of a name already taken are left out, with a warning.
  const std::map<std::string, engine::Ref<engine::SceneObject>>& AllBones();

 private:
  engine::Ref<engine::SceneObject> _skeletonRoot;
  std::vector<engine::Ref<engine::SceneObject>> _ignoredBones;
  std::map<std::string, engine::Ref<engine::SceneObject>> _allBones;
  bool _isBonesBuilt = false;
};
