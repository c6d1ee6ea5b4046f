#pragma once
// Dresses a character's body parts with a skin's meshes, materials and bone
// bindings. The bone map (every node under the skeleton root, by name) is built
// on first use. A character authored without containers is dressed through the
// skinned part on its skeleton root, as its full body.
#include <map>
#include <string>
#include <vector>

#include "characters/skins/skin_container_info.h"
#include "core/i_full_inititable.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

class SkinInfo;

class CharacterSkinController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterSkinController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  // A player puts on the worn skin here, so a newly built level shows it.
  void Initialize() override;
  void Dispose() override {}

  // Only a RendererSkinInfo dresses; any other look, or none, changes nothing.
  void SetSkin(const SkinInfo* skinInfo);

  // Later bones of a name already taken are left out, with a warning.
  const std::map<std::string, engine::Ref<engine::SceneObject>>& AllBones();

  // Binds the part to this skeleton's bones named like the source's, in the
  // source's order. The list stays as long as the part's mesh has bind poses:
  // a name not found (or missing from a shorter source) keeps the part's
  // current bone there, or the skeleton root when it has none, with a warning.
  void RebindBones(engine::SkinnedMeshRenderer& part, const std::vector<engine::Ref<engine::SceneObject>>& sourceBones);

  const std::vector<SkinContainerInfo>& SkinContainers();

 private:
  engine::Ref<engine::SceneObject> _skeletonRoot;
  std::vector<engine::Ref<engine::SceneObject>> _ignoredBones;
  std::vector<SkinContainerInfo> _skinContainers;
  std::map<std::string, engine::Ref<engine::SceneObject>> _allBones;
  bool _isBonesBuilt = false;
  bool _isContainersChecked = false;
};
