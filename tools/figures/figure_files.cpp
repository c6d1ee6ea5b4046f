/*
 * Builds the text of every figure asset in memory, as a map from resource path to JSON, and passes
 * the whole map to the file writer. Shared materials and props come first; then a table of
 * characters is walked, and each row yields a mesh, clips, a controller and a prefab. The Paths of
 * a row tie these together, so the prefab names the same resources that the map stores. Rows may
 * share a look, and then write the same mesh key again.
 */
#include "figure_files.h"

#include "clips.h"
#include "controllers.h"
#include "generated_files.h"
#include "rig.h"
#include "templates.h"

namespace figures {
namespace {

using Json = nlohmann::ordered_json;
using generated_files::JsonText;

Json Vec(glm::vec3 v) { return Json::array({v.x, v.y, v.z}); }
Json Colour(glm::vec4 c) { return Json::array({c.r, c.g, c.b, c.a}); }

// `at` is the origin the part's offset is added to: a bone at (0, 1, 0) and an offset of (0, 0.2,
// 0) place the part at (0, 1.2, 0).
Json PartJson(const Part& part, glm::vec3 at) {
  Json p = {{"shape", part.shape}};
  if (part.shape == "Box") {
    p["size"] = Vec(part.size);
  } else {
    p["radius"] = part.radius;
    if (part.shape != "Sphere") p["height"] = part.height;
    // Spheres get 14 segments and 10 rings; the other round shapes get 12 segments and no rings.
    p["segments"] = part.shape == "Sphere" ? 14 : 12;
    if (part.shape == "Sphere") p["rings"] = 10;
  }
  p["position"] = Vec(at + part.offset);
  if (part.rotation != glm::vec3(0.0f)) p["rotation"] = Vec(part.rotation);
  p["colour"] = Colour(part.colour);
  if (!part.bone.empty()) p["bone"] = part.bone;
  return p;
}

// Bones are written in Skeleton order. Parts are placed from the same ModelPosition as their bone,
// so moving a bone in the rig carries its parts along.
Json FigureMesh(const Look& look) {
  Json bones = Json::array();
  for (size_t b = 0; b < Skeleton().size(); ++b) {
    bones.push_back({{"name", Skeleton()[b].name}, {"position", Vec(ModelPosition(static_cast<int>(b)))}});
  }
  Json parts = Json::array();
  for (const Part& part : look.parts) parts.push_back(PartJson(part, ModelPosition(BoneIndex(part.bone))));
  return {{"type", "MeshAsset"}, {"fields", {{"bones", bones}, {"parts", parts}}}};
}

// Writes no bones, and takes part offsets directly as positions from the mesh's own origin.
Json StaticMesh(const std::vector<Part>& parts) {
  Json list = Json::array();
  for (const Part& part : parts) list.push_back(PartJson(part, glm::vec3(0.0f)));
  return {{"type", "MeshAsset"}, {"fields", {{"parts", list}}}};
}

Json Material(const char* shader, glm::vec4 colour, bool transparent = false, bool doubleSided = false) {
  Json f = {{"shader", shader}, {"colour", Colour(colour)}};
  if (transparent) f["transparent"] = true;
  if (doubleSided) f["doubleSided"] = true;
  return {{"type", "MaterialAsset"}, {"fields", f}};
}

// An exclamation mark, or a question mark built of boxes. The plain stem spans -0.03 to 0.23 in
// height and the dot -0.175 to -0.085, which leaves a gap of 0.055 between them.
std::vector<Part> Marker(glm::vec4 colour, bool question) {
  Part stem;
  stem.shape = "Box";
  stem.size = {0.09f, 0.26f, 0.09f};
  stem.offset = {0, 0.1f, 0};
  stem.colour = colour;
  Part dot = stem;
  dot.size = {0.09f, 0.09f, 0.09f};
  dot.offset = {0, -0.13f, 0};
  if (!question) return {stem, dot};
  // Copies the stem for its shape and colour only; size and offset are replaced, and the stem
  // itself is shortened last to sit under the hook.
  Part hook = stem;
  hook.size = {0.22f, 0.08f, 0.09f};
  hook.offset = {0.0f, 0.22f, 0};
  Part side = stem;
  side.size = {0.08f, 0.16f, 0.09f};
  side.offset = {0.11f, 0.15f, 0};
  stem.size = {0.08f, 0.1f, 0.09f};
  stem.offset = {0, 0.03f, 0};
  return {hook, side, stem, dot};
}


}  // namespace

std::map<std::string, std::string> FigureFiles() {
  std::map<std::string, std::string> files;
  const std::string figureMaterial = "Materials/Characters/Figure";
  files[figureMaterial] = JsonText(Material("Lit", {1, 1, 1, 1}));
  files[kWeaponCircleMaterial] = JsonText(Material("Unlit", {0.45f, 0.8f, 1.0f, 0.22f}, true, true));
  files["Materials/Characters/VisionCone"] = JsonText(Material("Unlit", {0.30f, 0.95f, 0.45f, 0.35f}, true, true));
  files[kMarkerMaterial] = JsonText(Material("Unlit", {1, 1, 1, 1}));
  files[kKatanaMesh] = JsonText(StaticMesh(KatanaParts()));
  files[kWeaponCircleMesh] = JsonText(StaticMesh(WeaponCircleParts()));
  files[kAlertMesh] = JsonText(StaticMesh(Marker({1.0f, 0.2f, 0.15f, 1.0f}, false)));
  files[kFindMesh] = JsonText(StaticMesh(Marker({1.0f, 0.85f, 0.2f, 1.0f}, true)));

  // One row per prefab. The function pointers let a single loop build characters whose controllers
  // and templates differ.
  struct Character {
    Look look;
    std::vector<Clip> clips;
    Json (*controller)(const std::string&);
    Json (*prefab)(const Look&, const Paths&);
    std::string prefabName;
    std::string controllerName;  // empty: the look's name and "Controller"
    std::string clipSet;         // the clips' folder; empty: the look's name
  };
  // Both enemies share a look and clips, so their common keys get equal text; the gunman needs its
  // own controller name, or it would overwrite the swordsman's. The thrower reuses the player's
  // mesh but needs its own clip folder, because both have clips called "Idle" and "Throw".
  const Character characters[] = {
      {PlayerLook(), PlayerClips(), &PlayerController, &PlayerTemplate, "PlayerThirdPerson", "", ""},
      {EnemyLook(), EnemyClips(), &EnemyController, &EnemyTemplate, "KatanaEnemy", "", ""},
      {EnemyLook(), EnemyClips(), &GunEnemyController, &GunEnemyTemplate, "GunEnemy", "GunEnemyController", ""},
      {HostageLook(), HostageClips(), &HostageController, &HostageTemplate, "Hostage", "", ""},
      {PlayerLook(), ThrowerClips(), &ThrowerController, &ThrowerTemplate, "VantrelPlayer", "ThrowerController",
       "Thrower"},
  };
  // Must finish before the stage copy below: indexing the map for a prefab not yet built would
  // insert an empty text.
  for (const Character& c : characters) {
    const std::string clipFolder = "Animations/Characters/" + (c.clipSet.empty() ? c.look.name : c.clipSet);
    const std::string controller = c.controllerName.empty() ? c.look.name + "Controller" : c.controllerName;
    // The controller is stored among the clips, for example
    // "Animations/Characters/Thrower/ThrowerController", so no clip may take its name.
    const Paths paths{"Meshes/Characters/" + c.look.name, figureMaterial, clipFolder + "/" + controller, clipFolder};
    files[paths.mesh] = JsonText(FigureMesh(c.look));
    for (const Clip& clip : c.clips) files[clipFolder + "/" + clip.name] = JsonText(ClipJson(clip));
    // Gets the folder the clips were just stored under, so the asset paths in its states match
    // those keys.
    files[paths.controller] = JsonText(c.controller(clipFolder));
    files["Prefabs/Characters/" + c.prefabName] = JsonText(c.prefab(c.look, paths));
  }
  // The throwing stage loads its thrower from the stage templates.
  files["Prefabs/Stages/VantrelPlayer"] = files["Prefabs/Characters/VantrelPlayer"];
  return files;
}

// The map is complete before the writer is called, and the writer's result is returned unchanged.
int WriteFigureFiles(const std::string& assetsFolder) {
  return generated_files::WriteChangedResources(assetsFolder, FigureFiles(), ".json", "cutline-figures");
}

}  // namespace figures
