/*
 * Applies a skin by matching its elements to the character's parts by type, then changing each
 * matched part's mesh, material and bones. SetSkin drives the work: SkinContainers supplies the
 * parts, and RebindBones uses the name map from AllBones to translate a source's bone list into
 * this skeleton. The bone map and the fallback container are looked for only once, so bones added
 * to the skeleton later are not picked up.
 */
#include "characters/skins/character_skin_controller.h"

#include <algorithm>

#include "characters/player_character.h"
#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "meta/skins/skin_info.h"
#include "meta/skins/skins_manager.h"

ENGINE_DEFINE_TYPE(CharacterSkinController, engine::Component)

void CharacterSkinController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_skeletonRoot", _skeletonRoot);
  v.Field("_ignoredBones", _ignoredBones);
  v.Field("_skinContainers", _skinContainers);
}

void CharacterSkinController::Initialize() {
  if (GetSceneObject().GetComponent<PlayerCharacter>()) SkinsManager::Instance().DressWithUsedSkin(*this);
}

const std::map<std::string, engine::Ref<engine::SceneObject>>& CharacterSkinController::AllBones() {
  if (_isBonesBuilt) return _allBones;
  // Set before the root is tested, so a missing root leaves the map empty for good instead of
  // being looked up on each call.
  _isBonesBuilt = true;
  engine::SceneObject* root = _skeletonRoot.Get();
  if (root == nullptr) return _allBones;
  root->VisitHierarchy(true, [&](engine::SceneObject& bone) {
    // An ignored bone gives the visitor the same answer as a kept one, so only that bone is left
    // out and its children are treated like any others.
    if (std::ranges::find(_ignoredBones, engine::Ref<engine::SceneObject>(bone)) != _ignoredBones.end()) return true;
    if (!_allBones.emplace(bone.Name(), bone).second) {
      engine::LogWarning(GetSceneObject().Name() + ": bone name " + bone.Name() + " is used twice; the first one is kept");
    }
    return true;
  });
  return _allBones;
}

const std::vector<SkinContainerInfo>& CharacterSkinController::SkinContainers() {
  // The flag keeps a character without any skinned part from searching and warning again on each
  // call.
  if (_isContainersChecked || !_skinContainers.empty()) return _skinContainers;
  _isContainersChecked = true;
  if (engine::SceneObject* root = _skeletonRoot.Get()) {
    if (auto* body = root->GetComponent<engine::SkinnedMeshRenderer>()) {
      _skinContainers.push_back({SkinType::FullBody, engine::Ref<engine::SkinnedMeshRenderer>(body)});
    }
  }
  if (_skinContainers.empty()) engine::LogWarning(GetSceneObject().Name() + " has no skinned part to dress");
  return _skinContainers;
}

void CharacterSkinController::SetSkin(const SkinInfo* skinInfo) {
  const auto* look = dynamic_cast<const RendererSkinInfo*>(skinInfo);
  if (!look) return;
  for (const SkinContainerInfo& container : SkinContainers()) {
    engine::SkinnedMeshRenderer* part = container.Renderer.Get();
    if (!part) continue;
    auto element = std::ranges::find_if(look->SkinElements, [&](const RendererSkinElement& e) {
      return e.Type == container.SkinType;
    });
    // The first element of the part's type wins, and a part without one is disabled: a skin
    // holding only a FullBody element hides the parts of every other type.
    part->SetEnabled(element != look->SkinElements.end());
    if (element == look->SkinElements.end()) continue;
    // The mesh has to be changed before RebindBones runs, because the length of the bone list
    // comes from the bind poses of the part's mesh at that moment.
    if (element->Mesh) {
      part->SetMesh(element->Mesh->GetMesh());
    } else {
      engine::LogWarning(GetSceneObject().Name() + ": a skin element has no mesh; the part keeps its own");
    }
    // Only the first material is used; with none, the part keeps its own.
    if (!element->Materials.empty() && element->Materials.front()) {
      part->SetMaterial(element->Materials.front()->GetMaterial());
    }
    if (!element->SourceRenderer) continue;
    // The const_cast only serves the search; the result is held as const and just its bone list is
    // read.
    const auto* source =
        const_cast<engine::SceneObject&>(element->SourceRenderer->Root()).GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
    if (!source) {
      engine::LogWarning("Skin source " + element->SourceRenderer->ResourcePath() +
                         " has no skinned part; the bone binding is kept");
      continue;
    }
    RebindBones(*part, source->Bones());
  }
}

void CharacterSkinController::RebindBones(engine::SkinnedMeshRenderer& part,
                                          const std::vector<engine::Ref<engine::SceneObject>>& sourceBones) {
  const auto& bones = AllBones();
  const std::vector<engine::Ref<engine::SceneObject>> current = part.Bones();
  const size_t bindPoses = part.GetMesh() ? part.GetMesh()->GetData().bindPoses.size() : 0;
  // A list shorter than the bind poses would have the skinning read past its end.
  const size_t count = bindPoses > 0 ? bindPoses : sourceBones.size();
  std::vector<engine::Ref<engine::SceneObject>> rebound;
  rebound.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const engine::SceneObject* sourceBone = i < sourceBones.size() ? sourceBones[i].Get() : nullptr;
    const std::string name = sourceBone ? sourceBone->Name() : std::string();
    // sourceBone is tested as well because an absent one gives an empty name, which a nameless
    // bone in the map could match.
    if (auto found = bones.find(name); sourceBone && found != bones.end() && found->second) {
      rebound.push_back(found->second);
      continue;
    }
    engine::Ref<engine::SceneObject> standIn = i < current.size() && current[i] ? current[i] : _skeletonRoot;
    const std::string standInName = standIn ? standIn.Get()->Name() : std::string("nothing");
    engine::LogWarning(GetSceneObject().Name() + ": skin bone " + std::to_string(i) +
                       (name.empty() ? std::string(" is missing") : " '" + name + "' is not in the skeleton") + "; " +
                       standInName + " stands in");
    rebound.push_back(standIn);
  }
  part.SetBones(std::move(rebound));
}
