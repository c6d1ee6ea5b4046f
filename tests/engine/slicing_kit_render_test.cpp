// A cut character as the renderer draws it: the enemy's own figure, posed
// on its bones and cut by a slanted plane. Each piece draws in the figure's
// material with its cap in the blood, faces outward with sound normals,
// leaves at its body part's velocity, sleeps on the ground and is culled.
// Under a display the cut is drawn too; CUTLINE_RENDER_SHOTS names a folder
// to keep the picture in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/physics.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render.h"
#include "engine/slicing/kit/slicing_kit.h"
#include "engine/slicing/mesh_measure.h"
#include "support/test_world.h"

namespace {

constexpr glm::vec4 kBlood{0.55f, 0.02f, 0.05f, 1.0f};
constexpr float kArmSpeed = 1.2f;  // metres/second along z, the raised arm's swing

// Bone parents of the figures' rig, as the character prefabs nest them.
const std::map<std::string, std::string> kParents = {
    {"Spine", "Hips"},          {"Chest", "Spine"},         {"Head", "Chest"},          {"UpperArmL", "Chest"},
    {"LowerArmL", "UpperArmL"}, {"HandL", "LowerArmL"},     {"UpperArmR", "Chest"},     {"LowerArmR", "UpperArmR"},
    {"HandR", "LowerArmR"},     {"UpperLegL", "Hips"},      {"LowerLegL", "UpperLegL"}, {"FootL", "LowerLegL"},
    {"UpperLegR", "Hips"},      {"LowerLegR", "UpperLegR"}, {"FootR", "LowerLegR"}};

// Six times the signed volume as the renderer winds (counter-clockwise seen
// from outside in left-handed axes): positive for a closed outward mesh.
double RendererSixVolume(const engine::Mesh& mesh) {
  const engine::Mesh::Data& d = mesh.GetData();
  double sum = 0.0;
  for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const glm::dvec3 a(d.positions[d.indices[i]]), b(d.positions[d.indices[i + 1]]), c(d.positions[d.indices[i + 2]]);
    sum += glm::dot(a, glm::cross(c, b));
  }
  return sum;
}

// Triangles whose face, as the renderer sees its front, turns away from their vertex normals.
int FacesAgainstNormals(const engine::Mesh& mesh) {
  const engine::Mesh::Data& d = mesh.GetData();
  int against = 0;
  for (std::size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const std::uint32_t a = d.indices[i], b = d.indices[i + 1], c = d.indices[i + 2];
    const glm::vec3 face = glm::cross(d.positions[c] - d.positions[a], d.positions[b] - d.positions[a]);
    if (glm::dot(face, d.normals[a] + d.normals[b] + d.normals[c]) <= 0.0f) ++against;
  }
  return against;
}

// The enemy's figure on a rig of bones, a Sliceable on each body part, a
// floor below; the left arm raised sideways and swinging forward.
class CutFigure : public ::testing::Test {
 protected:
  CutFigure() {
    world_.GetTime().SetFixedDeltaTime(1.0f / 60.0f);
    engine::World& world = world_.GetWorld();
    auto mesh = world_.GetResources().Load<engine::MeshAsset>("Meshes/Characters/Enemy");
    auto material = world_.GetResources().Load<engine::MaterialAsset>("Materials/Characters/Figure");
    if (!mesh || !material) return;
    figureMaterial_ = material->GetMaterial();

    engine::SceneObject& enemy = world.CreateObject("Enemy");
    slicer_ = &enemy.AddComponent<engine::Slicer>();
    slicer_->SetBloodColour(kBlood);
    model_ = &world.CreateObject("Model", &enemy.GetTransform());
    engine::SceneObject& rig = world.CreateObject("Rig", &model_->GetTransform());
    skin_ = &rig.AddComponent<engine::SkinnedMeshRenderer>();
    skin_->SetMesh(mesh->GetMesh());
    skin_->SetMaterial(figureMaterial_);
    std::vector<engine::Ref<engine::SceneObject>> bones;
    for (const engine::MeshBone& rest : mesh->bones) {
      const auto parent = kParents.find(rest.name);
      const auto under = parent == kParents.end() ? bones_.end() : bones_.find(parent->second);
      engine::SceneObject& bone =
          world.CreateObject(rest.name, under == bones_.end() ? &rig.GetTransform() : &under->second->GetTransform());
      bones_[rest.name] = &bone;
      bone.GetTransform().SetPosition(rest.position);
      bone.GetTransform().SetRotation(rest.rotation);
      bones.emplace_back(bone);
    }
    skin_->SetBones(bones);
    for (const char* part : {"Hips", "Chest", "Head", "UpperArmL", "UpperArmR", "UpperLegL", "UpperLegR"}) {
      engine::Sliceable& sliceable = Bone(part).AddComponent<engine::Sliceable>();
      sliceable.SetSkinnedRenderer(skin_);
      sliceable.SetReplacedObject(model_);
      sliceable.SetSlicer(slicer_);
    }
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    Bone("UpperArmL").GetTransform().SetLocalEulerAngles({0, 0, -80});
    world_.Step(2);
  }

  engine::SceneObject& Bone(const std::string& name) { return *bones_.at(name); }

  // Swings the raised arm forward over two steps, then cuts the figure by
  // the plane through `point` across `normal`; by default through the chest
  // and both arms, rising to the left.
  bool Cut(glm::vec3 normal = glm::normalize(glm::vec3(-0.3f, 1.0f, 0.0f)), glm::vec3 point = {0, 1.36f, 0}) {
    for (int i = 0; i < 2; ++i) {
      Bone("UpperArmL").GetTransform().Translate({0, 0, kArmSpeed / 60.0f});
      world_.Step();
    }
    engine::SliceArena arena;
    engine::SliceResult result;
    return Bone("Chest").GetComponent<engine::Sliceable>()->Cut(normal, glm::dot(normal, point),
                                                                engine::SliceOptions{}, arena, result);
  }

  std::vector<engine::SlicedPiece*> Pieces() { return world_.GetWorld().FindObjectsOfType<engine::SlicedPiece>(); }

  testing_support::TestWorld world_;
  std::shared_ptr<engine::Material> figureMaterial_;
  engine::Slicer* slicer_ = nullptr;
  engine::SceneObject* model_ = nullptr;
  engine::SkinnedMeshRenderer* skin_ = nullptr;
  std::map<std::string, engine::SceneObject*> bones_;
};

TEST_F(CutFigure, PiecesDrawOutwardInTheFiguresMaterialWithBloodCaps) {
  ASSERT_TRUE(skin_) << "the enemy's mesh or material asset did not load";
  ASSERT_TRUE(Cut());
  EXPECT_FALSE(model_->ActiveSelf());
  const std::vector<engine::SlicedPiece*> pieces = Pieces();
  // The parts sink into each other, so each side is one piece: the upper
  // half (head, chest top, raised arm) and the lower.
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NE(pieces[0]->Side(), pieces[1]->Side());
  for (engine::SlicedPiece* piece : pieces) {
    const engine::SceneObject& object = piece->GetSceneObject();
    SCOPED_TRACE(object.Name() + " at x " + std::to_string(object.GetTransform().Position().x));
    const engine::SliceMesh& cut = *piece->Mesh();
    std::size_t capTriangles = 0;
    for (std::uint16_t m : cut.materials) capTriangles += m == engine::SliceOptions{}.capMaterial;

    const std::vector<engine::MeshRenderer*> renderers = object.GetComponents<engine::MeshRenderer>();
    ASSERT_EQ(renderers.size(), capTriangles > 0 ? 2u : 1u);
    double sixVolume = 0.0;
    std::size_t triangles = 0;
    for (const engine::MeshRenderer* renderer : renderers) {
      const engine::Mesh& mesh = *renderer->GetMesh();
      EXPECT_EQ(mesh.Check(), "");
      EXPECT_FALSE(mesh.IsSkinned());
      EXPECT_EQ(FacesAgainstNormals(mesh), 0);
      sixVolume += RendererSixVolume(mesh);
      triangles += mesh.TriangleCount();
      if (renderer->GetMaterial() == slicer_->CapMaterial()) {
        EXPECT_EQ(mesh.TriangleCount(), capTriangles);
        EXPECT_TRUE(mesh.GetData().colours.empty()) << "the cap shows the blood, untinted by the skin";
      } else {
        EXPECT_EQ(renderer->GetMaterial(), figureMaterial_);
      }
    }
    EXPECT_EQ(triangles, cut.TriangleCount());
    EXPECT_GT(sixVolume, 0.0) << "front faces outward as the renderer culls";
    EXPECT_NEAR(sixVolume / 6.0, engine::SignedVolume(cut), 1e-6);

    const auto* body = object.GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->IsKinematic());
    EXPECT_LE(object.GetComponent<engine::ConvexHullCollider>()->Points().size(), 32u);
    EXPECT_GT(capTriangles, 0u);
  }
  EXPECT_EQ(slicer_->CapMaterial()->Colour(), kBlood);
}

TEST_F(CutFigure, APieceLeavesAtTheVelocityOfTheBodyPartsItHolds) {
  ASSERT_TRUE(skin_) << "the enemy's mesh or material asset did not load";
  ASSERT_TRUE(Cut({1, 0, 0}, {-0.6f, 0, 0}));  // the raised forearm, across
  const std::vector<engine::SlicedPiece*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), 2u);
  for (engine::SlicedPiece* piece : pieces) {
    const float speed = piece->GetSceneObject().GetComponent<engine::Rigidbody>()->Velocity().z;
    if (piece->Side() == engine::SliceSide::Back) {
      EXPECT_NEAR(speed, kArmSpeed, 0.02f) << "the hand and forearm, all swinging";
    } else {
      EXPECT_GT(speed, 0.0f) << "the body carries the swing of the arm's root";
      EXPECT_LT(speed, 0.2f * kArmSpeed) << "but mostly stands";
    }
  }
}

TEST_F(CutFigure, TheBodyPartsShareOneFigureUntilTheRendererGetsAnotherMesh) {
  ASSERT_TRUE(skin_) << "the enemy's mesh or material asset did not load";
  const std::shared_ptr<const engine::SkinnedFigure> figure = slicer_->FigureOf(*skin_);
  ASSERT_TRUE(figure);
  EXPECT_GT(figure->mesh.partCount, 0u) << "labelled once, for every cut";
  ASSERT_TRUE(Cut());
  EXPECT_EQ(slicer_->FigureOf(*skin_), figure) << "the chest cut the figure the slicer holds";

  // A new skin is a new mesh: the next cut takes it.
  skin_->SetMesh(std::make_shared<engine::Mesh>("Reskinned", skin_->GetMesh()->GetData()));
  const std::shared_ptr<const engine::SkinnedFigure> reskinned = slicer_->FigureOf(*skin_);
  EXPECT_NE(reskinned, figure);
  EXPECT_EQ(reskinned->mesh.TriangleCount(), figure->mesh.TriangleCount());
}

TEST_F(CutFigure, PiecesFallAsleepOnTheFloorAndAreCulledAfterTheirLifetime) {
  ASSERT_TRUE(skin_) << "the enemy's mesh or material asset did not load";
  engine::SliceDebris::Current().SetPieceLifetime(10.0f);
  ASSERT_TRUE(Cut());
  const std::size_t made = Pieces().size();
  world_.Step(60 * 9);
  std::vector<engine::SlicedPiece*> pieces = Pieces();
  ASSERT_EQ(pieces.size(), made);
  for (engine::SlicedPiece* piece : pieces) {
    SCOPED_TRACE(piece->GetSceneObject().Name());
    EXPECT_TRUE(piece->GetSceneObject().GetComponent<engine::Rigidbody>()->IsSleeping());
    EXPECT_GT(piece->GetTransform().Position().y, -0.05f) << "resting on the floor, not through it";
  }
  world_.Step(60 * 1 + 2);
  EXPECT_TRUE(Pieces().empty());
}

// The cut drawn by the GL renderer from the front and above: the lower
// chest's cap faces the camera and shows the blood, lit.
class CutFigureDrawn : public CutFigure {
 protected:
  static void SetUpTestSuite() {
    std::string why;
    window_ = engine::GlWindow::Create({.title = "cut figure", .size = {360, 640}, .visible = false}, why).release();
    if (!window_) skipReason_ = "no display or GL 3.3 context (" + why + "); run under xvfb-run";
  }
  static void TearDownTestSuite() {
    delete window_;
    window_ = nullptr;
  }
  void SetUp() override {
    if (!window_) GTEST_SKIP() << skipReason_;
    renderer_ = std::make_unique<engine::GlRenderer>(
        *window_, engine::GlRendererOptions{.shaderFolder = testing_support::TestWorld::AssetsDir() + "/Shaders", .samples = 4});
    world_.GetEngine().RemoveSystem(world_.GetRenderer());
    world_.GetEngine().AddSystem(*renderer_);
    world_.GetEngine().SetService<engine::Renderer>(renderer_.get());
  }
  void TearDown() override {
    if (renderer_) world_.GetEngine().RemoveSystem(*renderer_);
  }

  static inline engine::GlWindow* window_ = nullptr;
  static inline std::string skipReason_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};

TEST_F(CutFigureDrawn, TheCapShowsTheBloodLitOnTheLowerPiece) {
  ASSERT_TRUE(skin_) << "the enemy's mesh or material asset did not load";
  engine::World& world = world_.GetWorld();
  engine::SceneObject& eye = world.CreateObject("Camera");
  eye.GetTransform().SetPosition({-1.2f, 2.9f, 2.6f});
  eye.GetTransform().SetEulerAngles({35, 155, 0});
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetFieldOfView(50.0f);
  camera.SetMain(true);
  engine::SceneObject& sun = world.CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();
  engine::SceneObject& floor = world.CreateObject("Floor plane");
  floor.AddComponent<engine::MeshRenderer>().SetMesh(engine::CreatePlaneMesh({8, 8}));
  floor.GetComponent<engine::MeshRenderer>()->SetMaterial(engine::Material::Lit({0.93f, 0.90f, 0.84f, 1}, "Floor"));

  ASSERT_TRUE(Cut());
  world_.Step(50);  // the upper half slides off the slant
  engine::Image image;
  world_.Step();
  ASSERT_TRUE(renderer_->ReadPixels(image));
  if (const char* folder = std::getenv("CUTLINE_RENDER_SHOTS")) {
    std::string why;
    EXPECT_TRUE(renderer_->SaveScreenshot(std::string(folder) + "/cut figure.png", why)) << why;
  }

  // The middle of the lower chest's cap: the capped piece nearest the body's axis, below the plane.
  const engine::MeshRenderer* cap = nullptr;
  float best = 1e9f;
  for (engine::SlicedPiece* piece : Pieces()) {
    if (piece->Side() != engine::SliceSide::Back) continue;
    for (engine::MeshRenderer* renderer : piece->GetSceneObject().GetComponents<engine::MeshRenderer>()) {
      const float off = std::abs(piece->GetTransform().Position().x);
      if (renderer->GetMaterial() == slicer_->CapMaterial() && renderer->GetMesh()->TriangleCount() > 4 && off < best) {
        best = off;
        cap = renderer;
      }
    }
  }
  ASSERT_TRUE(cap);
  glm::vec3 middle(0.0f);
  for (const glm::vec3& p : cap->GetMesh()->GetData().positions) middle += p;
  middle = glm::vec3(cap->GetTransform().LocalToWorld() * glm::vec4(middle / float(cap->GetMesh()->VertexCount()), 1.0f));
  const glm::vec3 screen = camera.WorldToScreenPoint(middle);
  const glm::vec2 scale = glm::vec2(image.size) / glm::vec2(camera.TargetSize());
  const glm::vec3 pixel = glm::vec3(image.Pixel(int(screen.x * scale.x), int(screen.y * scale.y))) / 255.0f;
  EXPECT_GT(pixel.r, 0.25f) << "lit, not in shadow or culled away";
  EXPECT_LT(pixel.g, 0.3f * pixel.r) << "the blood, not the shirt or the floor behind";
  EXPECT_LT(pixel.b, 0.3f * pixel.r);
}

}  // namespace
