#include "characters/skins/character_skin_controller.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(CharacterSkinController, engine::Component)

void CharacterSkinController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_skeletonRoot", _skeletonRoot);
  v.Field("_ignoredBones", _ignoredBones);
}

const std::map<std::string, engine::Ref<engine::SceneObject>>& CharacterSkinController::AllBones() {
  if (_isBonesBuilt) return _allBones;
  _isBonesBuilt = true;
  engine::SceneObject* root = _skeletonRoot.Get();
  if (root == nullptr) return _allBones;
  root->VisitHierarchy(true, [&](engine::SceneObject& bone) {
    if (std::ranges::find(_ignoredBones, engine::Ref<engine::SceneObject>(bone)) != _ignoredBones.end()) return true;
    if (!_allBones.emplace(bone.Name(), bone).second) {
      engine::LogWarning(GetSceneObject().Name() + ": bone name " + bone.Name() + " is used twice; the first one is kept");
    }
    return true;
  });
  return _allBones;
}
