// Meshes and materials authored as data: a template names them as assets, the
// renderers draw them, a skinned figure carries its bind poses, and a
// sliceable cuts the figure its renderer shows (never by the knife in the same
// character's hand).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/instantiate.h"
#include "engine/physics/physics.h"
#include "engine/render/render.h"
#include "engine/slicing/kit/slicing_kit.h"
#include "engine/slicing/mesh_measure.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;

// Bone positions here are measured from the figure's origin, not from the parent bone: Lower is at
// 1. The third part names a bone that does not exist, on purpose, to test the error and the
// fallback.
constexpr const char* kArm = R"({"type": "MeshAsset", "fields": {
  "bones": [{"name": "Upper", "position": [0, 2, 0]}, {"name": "Lower", "position": [0, 1, 0]}],
  "parts": [{"shape": "Capsule", "radius": 0.2, "height": 1.0, "position": [0, 1.5, 0], "bone": "Upper",
             "colour": [1, 0, 0, 1]},
            {"shape": "Sphere", "radius": 0.3, "position": [0, 0.7, 0], "bone": "Lower"},
            {"shape": "Box", "size": [0.1, 0.1, 0.1], "bone": "Nowhere"}]}})";

// The numbers in ref point at the ids given elsewhere in the template: 1 is the skinned renderer,
// 2 and 3 the bones, listed in the same order as in the mesh asset. Lower is placed at -1 under
// Upper, so it rests at 2 - 1 = 1, matching the asset. The Slicer on the root covers both the
// Sliceable and the Knife.
constexpr const char* kArmTemplate = R"({"name": "Arm",
  "components": [{"type": "Slicer", "id": 9}],
  "children": [
    {"name": "Skin", "components": [{"type": "SkinnedMeshRenderer", "id": 1, "fields": {
       "mesh": {"asset": "Meshes/Arm"}, "material": {"asset": "Materials/Red"}, "bones": [{"ref": 2}, {"ref": 3}]}}]},
    {"name": "Upper", "id": 2, "transform": {"position": [0, 2, 0]},
     "components": [{"type": "Sliceable", "fields": {"skinnedRenderer": {"ref": 1}}}],
     "children": [{"name": "Lower", "id": 3, "transform": {"position": [0, -1, 0]}}]},
    {"name": "Blade", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "Knife"}]},
    {"name": "Crate", "components": [{"type": "MeshRenderer", "fields": {
       "mesh": {"asset": "Meshes/Crate"}, "material": {"asset": "Materials/Red"}}}]}]})";

// Writes the assets to a temporary folder and makes the engine load from there. Member order
// matters: assets_ comes first because resources_ is built from its path.
class MeshAssetTest : public ::testing::Test {
 protected:
  MeshAssetTest() : resources_(assets_.Path()) {
    world_.GetEngine().SetService<engine::Resources>(&resources_);
    Write("Meshes/Arm", kArm);
    Write("Meshes/Crate", R"({"type": "MeshAsset", "fields": {"parts": [{"shape": "Cylinder", "radius": 0.5}]}})");
    Write("Materials/Red", R"({"type": "MaterialAsset", "fields": {"colour": [1, 0.2, 0.2, 0.5],
                                "shader": "Unlit", "transparent": true, "blend": "Additive", "doubleSided": true}})");
    Write("Prefabs/Arm", kArmTemplate);
  }
  // resources_ is destroyed before world_, so the engine is handed back the world's own Resources
  // first and is not left pointing at a dead one.
  ~MeshAssetTest() override { world_.GetEngine().SetService<engine::Resources>(&world_.GetResources()); }

  // Takes the path as templates write it, without folder root or extension, and creates missing
  // folders. Writing to the same path again replaces the text.
  void Write(const std::string& path, const std::string& text) {
    const std::filesystem::path file = std::filesystem::path(assets_.Path()) / "Resources" / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  testing_support::TempFolder assets_;
  testing_support::TestWorld world_;
  engine::Resources resources_;
};

TEST_F(MeshAssetTest, ATemplateDrawsItsMeshesAndMaterialsByAssetPath) {
  ScopedLogCapture log;
  auto prefab = resources_.LoadTemplate("Prefabs/Arm");
  ASSERT_TRUE(prefab);
  engine::SceneObject& arm = engine::Instantiate(*prefab);
  // Both loading and instantiating are inside the capture, so this also shows that the bad part is
  // reported once and the figure is still built.
  EXPECT_EQ(log.Errors(), 1) << "the part naming no bone";
  EXPECT_TRUE(log.Contains("parts[2]"));

  auto* skin = arm.GetComponentInChildren<engine::SkinnedMeshRenderer>();
  ASSERT_TRUE(skin && skin->GetMesh());
  const engine::Mesh& mesh = *skin->GetMesh();
  EXPECT_EQ(mesh.Check(), "");
  ASSERT_EQ(mesh.GetData().bindPoses.size(), 2u);
  // At rest every bone matrix is the identity placement: the skin sits as authored.
  std::vector<glm::mat4> matrices;
  skin->BoneMatrices(matrices);
  ASSERT_EQ(matrices.size(), 2u);
  // The point is the centre of the upper capsule. Each bone matrix must leave it in place, which
  // holds only if the bind poses match where the template puts the bones.
  for (const glm::mat4& m : matrices) EXPECT_LT(glm::length(glm::vec3(m * glm::vec4(0, 1.5f, 0, 1)) - glm::vec3(0, 1.5f, 0)), 1e-5f);
  EXPECT_EQ(mesh.GetData().colours.front(), glm::vec4(1, 0, 0, 1)) << "a part's colour rides on its vertices";
  // The box is the last part, so the last vertex belongs to it.
  EXPECT_EQ(mesh.GetData().boneIndices.back().x, 0) << "the part naming no bone follows the first";

  const auto& material = skin->GetMaterial();
  ASSERT_TRUE(material);
  EXPECT_EQ(material->Shader(), "Unlit");
  EXPECT_TRUE(material->IsTransparent());
  EXPECT_EQ(material->Blend(), engine::BlendMode::Additive);
  EXPECT_TRUE(material->DoubleSided());
  auto* crate = arm.GetTransform().Find("Crate")->GetSceneObject().GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(crate && crate->GetMesh());
  // Compares pointers, so an equal copy of the material would not pass.
  EXPECT_EQ(crate->GetMaterial(), material) << "one material shared by every renderer naming it";
  EXPECT_FALSE(crate->GetMesh()->IsSkinned());
}

TEST_F(MeshAssetTest, EveryPrimitivePartIsClosedForTheSlicer) {
  Write("Meshes/Shapes", R"({"type": "MeshAsset", "fields": {"parts": [
      {"shape": "Sphere", "radius": 0.17, "segments": 14, "rings": 10}, {"shape": "Capsule", "radius": 0.07, "height": 0.32},
      {"shape": "Cylinder", "radius": 0.18, "height": 0.07}, {"shape": "Cone"}, {"shape": "Box", "rotation": [30, 40, 0]}]}})");
  auto asset = resources_.Load<engine::MeshAsset>("Meshes/Shapes");
  ASSERT_TRUE(asset);
  engine::SliceMesh cut;
  // Only positions and indices are copied, as closedness depends on nothing else.
  cut.positions = asset->GetMesh()->GetData().positions;
  cut.indices = asset->GetMesh()->GetData().indices;
  // Render meshes repeat a position where normals differ, as along a box's edges. Unless those
  // copies are merged, neighbouring faces share no edge and a closed shape would count as open.
  cut.WeldPositions();
  EXPECT_EQ(engine::OpenEdgeCount(cut), 0u);
}

TEST_F(MeshAssetTest, ASliceableCutsItsRenderersFigureButNotByItsOwnCharactersKnife) {
  engine::SceneObject& arm = engine::Instantiate(*resources_.LoadTemplate("Prefabs/Arm"));
  world_.Step(2);
  auto* upper = arm.GetTransform().Find("Upper")->GetSceneObject().GetComponent<engine::Sliceable>();
  ASSERT_TRUE(upper && upper->HasMesh());
  auto* blade = arm.GetTransform().Find("Blade")->GetSceneObject().GetComponent<engine::Knife>();
  ASSERT_TRUE(blade);
  // The trigger is called directly, so the result does not depend on physics finding an overlap.
  // First comes the blade's own collider, then one on the body it belongs to.
  blade->OnTriggerEnter(*arm.GetTransform().Find("Blade")->GetSceneObject().GetComponent<engine::Collider>());
  auto& upperCollider = arm.GetTransform().Find("Upper")->GetSceneObject().AddComponent<engine::SphereCollider>();
  blade->OnTriggerEnter(upperCollider);
  EXPECT_EQ(blade->Cuts(), 0) << "the knife under the same Slicer leaves its own body whole";

  engine::SliceArena arena;
  engine::SliceResult result;
  // Capture starts after the template was instantiated, so the expected error about the unknown
  // bone is not among the lines counted below.
  ScopedLogCapture log;
  // A level cut at 1.37 crosses the capsule centred on 1.5. The sphere reaches up to 0.7 + 0.3 =
  // 1.0, so it stays whole below the cut.
  ASSERT_TRUE(upper->Cut({0, 1, 0}, 1.37f, engine::SliceOptions{}, arena, result));
  EXPECT_GE(result.pieces.size(), 2u) << "the capsule's two halves, and the parts below";
  EXPECT_EQ(result.repairs, 0) << "closed parts cut cleanly";
  EXPECT_EQ(log.Lines().size(), 0u);
  // The cut object is switched off, and the Slicer on the root, not the Sliceable, keeps the
  // count.
  EXPECT_FALSE(arm.GetTransform().Find("Upper")->GetSceneObject().ActiveSelf());
  EXPECT_EQ(arm.GetComponent<engine::Slicer>()->CutCount(), 1);
}

}  // namespace
