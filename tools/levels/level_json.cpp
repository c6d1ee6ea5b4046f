/*
 * Builds the JSON pieces of level templates as plain values, with no shared state. Vec, Ref and
 * Asset feed Transform, Renderer and the components, and SolidBox and Marking join those into
 * whole children. Json is the ordered kind, so keys keep the order written here and equal input
 * gives equal text. Ids, names and paths go in unchecked; the caller keeps ids unique within a
 * template.
 */
#include "level_json.h"

namespace levels {

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json Ref(int id) { return {{"ref", id}}; }
Json Asset(const std::string& path) { return {{"asset", path}}; }

Json Transform(glm::vec3 position, glm::vec3 scale, glm::vec3 rotation) {
  Json t = {{"position", Vec(position)}};
  // The comparison is exact: (1, 1, 1) leaves the key out, while (1, 1, 1.001) writes it.
  if (scale != glm::vec3(1.0f)) t["scale"] = Vec(scale);
  if (rotation != glm::vec3(0.0f)) t["rotation"] = Vec(rotation);
  return t;
}

Json Renderer(const std::string& mesh, const std::string& material) {
  return {{"type", "MeshRenderer"}, {"fields", {{"mesh", Asset(mesh)}, {"material", Asset(material)}}}};
}

// SolidBox puts the real size in the transform's scale, so mesh and collider both stay at unit
// size.
Json UnitBoxCollider() { return {{"type", "BoxCollider"}, {"fields", {{"size", Vec(glm::vec3(1.0f))}}}}; }

Json SolidBox(const std::string& name, glm::vec3 centre, glm::vec3 size, const std::string& material,
              glm::vec3 rotation) {
  return {{"name", name},
          {"layer", kDefaultLayer},
          {"transform", Transform(centre, size, rotation)},
          {"components", Json::array({Renderer("Meshes/Levels/UnitBox", material), UnitBoxCollider()})}};
}

Json Marking(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& mesh, const std::string& material,
             glm::vec3 rotation) {
  return {{"name", name},
          {"layer", kTriggerLayer},
          {"transform", Transform(at, size, rotation)},
          {"components", Json::array({Renderer(mesh, material)})}};
}

Json TriggerVolume(int id, glm::vec3 size) {
  return {{"type", "BoxCollider"}, {"id", id}, {"fields", {{"isTrigger", true}, {"size", Vec(size)}}}};
}

// Both ids are local to one template: id names this spawner, and source is written as a reference
// to another object there.
Json Effect(int id, int source, bool useSourceTransform, float lifeTime) {
  return {{"type", "EffectSpawner"},
          {"id", id},
          {"fields",
           {{"info",
             {{"SourceEffect", Ref(source)},
              {"UseSourceTransform", useSourceTransform},
              {"ShouldAutoDestroy", true},
              {"LifeTime", lifeTime}}}}}};
}

Json InputReader(const char* name, int id, const char* down, const char* up) {
  return {{"name", name},
          {"components", Json::array({{{"type", "InputReaderBase"},
                                       {"id", id},
                                       {"fields", {{"_downEventKey", down}, {"_upEventKey", up}}}}})}};
}

Json Nested(const std::string& templatePath, const std::string& name, int id) {
  return {{"template", templatePath}, {"name", name}, {"id", id}};
}

}  // namespace levels
