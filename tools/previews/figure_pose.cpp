/*
 * Works out where a figure's bones stand at the first keys of a clip. LoadPose reads the bone tree
 * and the clip, reduces the clip to one value per keyed axis, then walks the tree from the root,
 * building each bone's placement on its parent's. The caller's rest bones give the positions that
 * offsets are measured from.
 */
#include "figure_pose.h"

#include <fstream>
#include <functional>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/scene/euler_angles.h"

namespace previews {
namespace {

using Json = nlohmann::json;

// Parsing without exceptions turns broken text into a discarded value, which isn't an object, so a
// missing file, bad JSON and a wrong top level all end in the same message.
bool ReadJson(const std::string& file, Json& json, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  json = Json::parse(text.str(), nullptr, false);
  if (!in || !json.is_object()) {
    why = "cannot read " + file;
    return false;
  }
  return true;
}

// The clip's values at its start: bone name -> Euler degrees, and the hips' position.
struct FirstFrame {
  std::map<std::string, glm::vec3> angles;
  // An axis without a key must stay absent so that the rest offset holds; in angles it is simply
  // 0.
  std::map<std::string, std::map<int, float>> positions;  // only the keyed axes
};

FirstFrame ReadFirstFrame(const Json& clip) {
  FirstFrame frame;
  for (const Json& curve : clip.value(Json::json_pointer("/fields/curves"), Json::array())) {
    const std::string path = curve.value("path", std::string());
    const std::string property = curve.value("property", std::string());
    const Json keys = curve.value(Json::json_pointer("/curve/keys"), Json::array());
    // Accepts names such as "localPosition.x"; the size test comes first because the index would
    // wrap on shorter names.
    if (keys.empty() || property.size() < 2 || property[property.size() - 2] != '.') continue;
    // Without a slash, npos + 1 wraps to 0 and the whole path is the bone's name.
    const std::string bone = path.substr(path.find_last_of('/') + 1);
    const int axis = property.back() - 'x';
    if (axis < 0 || axis > 2) continue;
    const float value = keys[0].value("value", 0.0f);
    const std::string channel = property.substr(0, property.size() - 2);
    if (channel == "localEulerAngles") frame.angles[bone][axis] = value;
    if (channel == "localPosition") frame.positions[bone][axis] = value;
  }
  return frame;
}

}  // namespace

bool LoadPose(const std::string& assetsFolder, const std::vector<engine::MeshBone>& rest, Pose& pose, std::string& why) {
  Json bones, clip;
  const std::string resources = assetsFolder + "/Resources/";
  if (!ReadJson(resources + kBonesTemplate + ".json", bones, why) || !ReadJson(resources + kPoseClip + ".json", clip, why)) {
    return false;
  }
  const FirstFrame frame = ReadFirstFrame(clip);
  std::map<std::string, glm::vec3> restAt;
  for (const engine::MeshBone& bone : rest) restAt[bone.name] = bone.position;
  pose.clear();
  // Bones that the tree doesn't name keep this unturned rest placement.
  for (const engine::MeshBone& bone : rest) pose[bone.name].placement = glm::translate(glm::mat4(1.0f), bone.position);

  // Walks the template's tree: a bone's posed placement is its parent's, moved
  // by the rest offset between them and turned by the clip.
  std::function<void(const Json&, const glm::mat4&, glm::vec3)> walk = [&](const Json& node, const glm::mat4& parent,
                                                                           glm::vec3 parentRest) {
    const std::string name = node.value("name", std::string());
    glm::mat4 placed = parent;
    glm::vec3 at = parentRest;
    // A node that isn't a rest bone passes its parent's placement and rest position on unchanged.
    if (auto it = restAt.find(name); it != restAt.end()) {
      at = it->second;
      glm::vec3 offset = at - parentRest;
      if (auto moved = frame.positions.find(name); moved != frame.positions.end()) {
        // Only the top bone moves in the idle clip, and its position is in the model's space.
        for (const auto& [axis, value] : moved->second) offset[axis] = value - parentRest[axis];
      }
      const auto angles = frame.angles.find(name);
      const glm::quat turn = angles == frame.angles.end() ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f) : engine::EulerToQuat(angles->second);
      placed = parent * glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(turn);
      // The first matrix takes a rest point to its posed place: it is made relative to the bone,
      // then placed. With nothing moved or turned it is the identity.
      pose[name] = {placed * glm::translate(glm::mat4(1.0f), -at), placed};
    }
    for (const Json& child : node.value("children", Json::array())) walk(child, placed, at);
  };
  walk(bones, glm::mat4(1.0f), glm::vec3(0.0f));
  return true;
}

}  // namespace previews
