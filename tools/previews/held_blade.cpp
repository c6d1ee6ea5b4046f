/*
 * Looks up the blade's node in the player's template and appends its triangles to a figure that is
 * already posed. The name of the node directly above the blade selects the bone in the pose, so
 * the blade follows that bone. The figure is touched only after the node, bone, mesh and material
 * have all been found.
 */
#include "held_blade.h"

#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/material_asset.h"
#include "engine/render/mesh_asset.h"
#include "engine/scene/euler_angles.h"
#include "mesh_facets.h"

namespace previews {
namespace {

using Json = nlohmann::json;

// The node named `name` anywhere below `node`, and the name of its parent.
const Json* FindNode(const Json& node, const std::string& name, std::string& parent) {
  const auto children = node.find("children");
  if (children == node.end() || !children->is_array()) return nullptr;
  for (const Json& child : *children) {
    // A child's own name is tested before its subtree, so the first match in document order wins.
    // `parent` is written only on a match.
    if (child.value("name", std::string()) == name) {
      parent = node.value("name", std::string());
      return &child;
    }
    if (const Json* found = FindNode(child, name, parent)) return found;
  }
  return nullptr;
}

// A missing field arrives here as null JSON and takes the fallback, as does a wrong length or a
// non-number.
glm::vec3 Vec3(const Json& value, glm::vec3 fallback) {
  if (!value.is_array() || value.size() != 3) return fallback;
  for (const Json& number : value) {
    if (!number.is_number()) return fallback;
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

}  // namespace

bool AddHeldBlade(engine::Resources& resources, const Pose& pose, SkinFigure& figure, std::string& why) {
  const std::string file = resources.ResourcesPath() + "/" + kPlayerTemplate + ".json";
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, malformed text gives a discarded value, which is not an object, so it
  // ends in the "no blade" failure below.
  const Json player = Json::parse(text.str(), nullptr, false);
  std::string bone;
  const Json* blade = player.is_object() ? FindNode(player, kHeldBlade, bone) : nullptr;
  if (blade && !blade->is_object()) blade = nullptr;
  const auto hand = pose.find(bone);
  if (!blade || hand == pose.end()) {
    why = file + ": no " + kHeldBlade + " under a bone of the figure";
    return false;
  }
  std::string meshPath, materialPath;
  for (const Json& component : blade->value("components", Json::array())) {
    if (component.value("type", std::string()) != "MeshRenderer") continue;
    meshPath = component.value(Json::json_pointer("/fields/mesh/asset"), std::string());
    materialPath = component.value(Json::json_pointer("/fields/material/asset"), std::string());
  }
  auto mesh = resources.Load<engine::MeshAsset>(meshPath);
  auto material = resources.Load<engine::MaterialAsset>(materialPath);
  if (!mesh || !material) {
    why = file + ": " + kHeldBlade + " has no mesh and material to draw";
    return false;
  }
  const Json transform = blade->value("transform", Json::object());
  // Applied right to left: the blade's rotation, its offset in the bone's space, then the bone's
  // posed space. `move` would not do, as it expects vertices already at their rest place in the
  // model.
  const glm::mat4 place = hand->second.placement *
                          glm::translate(glm::mat4(1.0f), Vec3(transform.value("position", Json()), glm::vec3(0.0f))) *
                          glm::mat4_cast(engine::EulerToQuat(Vec3(transform.value("rotation", Json()), glm::vec3(0.0f))));
  AddFacets(mesh->GetMesh()->GetData(), material->colour, [&](size_t) { return place; }, figure);
  return true;
}

}  // namespace previews
