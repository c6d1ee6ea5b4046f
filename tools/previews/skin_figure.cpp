/*
 * Turns skin files, or a single mesh, into lists of posed and coloured triangles. Both entry
 * points go through AddElements, which loads the mesh and material of each element and appends its
 * facets to the figure. An optional pose is handed down through the elements: the first skinned
 * mesh fills it, and the blade is added from it once, after the last element. The reason for a
 * failure travels back up in `why`, and LoadSkin puts the file's path in front.
 */
#include "skin_figure.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_asset.h"
#include "figure_pose.h"
#include "held_blade.h"
#include "mesh_facets.h"

namespace previews {
namespace {

using Json = nlohmann::json;

// A skinned mesh is posed on its own bones; the first pose also holds the blade.
bool AddMesh(engine::Resources& resources, const engine::MeshAsset& asset, glm::vec4 tint, std::optional<Pose>& handPose,
             SkinFigure& figure, std::string& why) {
  const engine::Mesh::Data& data = asset.GetMesh()->GetData();
  // A mesh without bone indices is taken to be in the figure's model space already, so it is not
  // moved.
  if (data.boneIndices.empty()) {
    AddFacets(data, tint, [](size_t) { return glm::mat4(1.0f); }, figure);
    return true;
  }
  Pose pose;
  if (!LoadPose(resources.AssetsPath(), asset.bones, pose, why)) return false;
  std::vector<glm::mat4> moves;
  // Kept in the order of the mesh's bones, since facets look matrices up by bone index. A name the
  // pose lacks gets a default entry, whose identity matrix leaves its parts at rest.
  for (const engine::MeshBone& bone : asset.bones) moves.push_back(pose[bone.name].move);
  AddFacets(data, tint, [&](size_t bone) { return moves[std::min(bone, moves.size() - 1)]; }, figure);
  if (!handPose) handPose = std::move(pose);
  return true;
}

bool AddElement(engine::Resources& resources, const Json& element, std::optional<Pose>& handPose, SkinFigure& figure,
                std::string& why) {
  const std::string meshPath = element.value(Json::json_pointer("/Mesh/asset"), std::string());
  auto mesh = resources.Load<engine::MeshAsset>(meshPath);
  if (!mesh) {
    why = "no mesh \"" + meshPath + "\"";
    return false;
  }
  // White leaves the part colours unchanged when the element lists no materials; otherwise the
  // first one alone sets the tint.
  glm::vec4 tint(1.0f);
  const Json materials = element.value("Materials", Json::array());
  if (!materials.empty()) {
    const std::string materialPath = materials[0].value("asset", std::string());
    auto material = resources.Load<engine::MaterialAsset>(materialPath);
    if (!material) {
      why = "no material \"" + materialPath + "\"";
      return false;
    }
    tint = material->colour;
  }
  return AddMesh(resources, *mesh, tint, handPose, figure, why);
}

bool AddElements(engine::Resources& resources, const Json& elements, SkinFigure& figure, std::string& why) {
  std::optional<Pose> handPose;
  for (const Json& element : elements) {
    if (!AddElement(resources, element, handPose, figure, why)) return false;
  }
  // A figure made only of static meshes has no pose, and so no hand: it succeeds without a blade.
  return !handPose || AddHeldBlade(resources, *handPose, figure, why);
}

bool LoadSkin(engine::Resources& resources, const std::filesystem::path& file, SkinFigure& figure, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const Json skin = Json::parse(text.str(), nullptr, false);
  const Json::json_pointer pointer("/fields/_skinInfo/SkinElements");
  // The path must be known to exist before it is indexed, because a const JSON value cannot create
  // what is missing.
  if (!skin.is_object() || !skin.contains(pointer) || !skin[pointer].is_array()) {
    why = file.string() + ": no skin elements";
    return false;
  }
  figure.name = file.stem().string();
  if (!AddElements(resources, skin[pointer], figure, why)) {
    why = file.string() + ": " + why;
    return false;
  }
  return true;
}

}  // namespace

bool LoadSkinFigures(const std::string& assetsFolder, std::vector<SkinFigure>& figures, std::string& why) {
  engine::Resources resources(assetsFolder);
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(resources.ResourcesPath() + "/Data/Skins", error)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // A folder that cannot be opened makes the loop above empty, so the error is looked at only
  // here.
  if (error) {
    why = "cannot list " + resources.ResourcesPath() + "/Data/Skins: " + error.message();
    return false;
  }
  // Directory order is unspecified; sorting gives the figures a stable order.
  std::sort(files.begin(), files.end());
  figures.clear();
  for (const auto& file : files) {
    SkinFigure figure;
    if (!LoadSkin(resources, file, figure, why)) return false;
    figures.push_back(std::move(figure));
  }
  return true;
}

bool LoadMeshFigure(const std::string& assetsFolder, const std::string& meshPath, SkinFigure& figure, std::string& why) {
  engine::Resources resources(assetsFolder);
  figure = {};
  // Shaped like one element of a skin file, so the mesh takes the same path, pose and blade
  // included. It names no materials, so the tint stays white.
  return AddElements(resources, Json::array({{{"Mesh", {{"asset", meshPath}}}}}), figure, why);
}

}  // namespace previews
