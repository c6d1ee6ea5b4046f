#pragma once
// The pose a preview shows: the figure's bone hierarchy (the shared bones
// template) turned by the first frame of the player's idle clip. Each bone
// gets its posed placement and the model-space matrix that carries its rest
// placement there, which moves the mesh parts that follow it.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/mesh_asset.h"

namespace previews {

inline constexpr const char* kBonesTemplate = "Prefabs/Skins/FigureBones";
inline constexpr const char* kPoseClip = "Animations/Characters/Player/Idle";

struct BonePose {
  glm::mat4 move{1.0f};       // rest placement to the posed one, model space
  glm::mat4 placement{1.0f};  // the bone's posed space in the model's
};
using Pose = std::map<std::string, BonePose>;  // by bone name

// `rest` is a mesh's bones at their rest placement. Bones the hierarchy does
// not name keep their rest placement. False, with the reason, when the
// template or the clip cannot be read.
bool LoadPose(const std::string& assetsFolder, const std::vector<engine::MeshBone>& rest, Pose& pose, std::string& why);

}  // namespace previews
