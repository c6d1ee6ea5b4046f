/*
 * Runs a small world with the null renderer and inspects the frame it records: which objects were
 * drawn, in which order and with which colours, bones and generated vertices. Each test places
 * objects in front of the fixture's camera, calls Draw to step the world once, and then reads the
 * passes and statistics of that frame. Draw returns a reference to the renderer's last frame, so
 * the tests finish reading one frame before they draw the next. Draw items name their objects
 * through the source renderer, which lets the expectations be plain lists of names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/null_renderer.h"
#include "engine/render/render.h"
#include "support/test_world.h"

namespace {

using engine::DrawItem;

class NullRenderTest : public ::testing::Test {
 protected:
  // The camera keeps its initial placement, at the origin looking along +Z, so a positive z in the
  // tests is a distance ahead of it. The far plane at 100 is what the culling test relies on.
  NullRenderTest() {
    auto& object = world_.GetWorld().CreateObject("Camera");
    camera_ = &object.AddComponent<engine::Camera>();
    camera_->SetClipPlanes(0.1f, 100.0f);
  }

  // Returns the renderer so that a test can go on to change its layer, sorting order or active
  // state in the same statement. A null material is allowed and is used by the fallback test.
  engine::MeshRenderer& Box(const std::string& name, glm::vec3 position, std::shared_ptr<engine::Material> material) {
    auto& object = world_.GetWorld().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(box_);
    renderer.SetMaterial(std::move(material));
    return renderer;
  }

  const engine::RenderFrame& Draw() {
    world_.Step();
    return world_.GetRenderer().LastFrame();
  }

  // Quads submitted directly to the renderer have no source component, so they get a placeholder
  // name instead of a null dereference.
  static std::vector<std::string> Names(const std::vector<DrawItem>& items) {
    std::vector<std::string> names;
    for (const DrawItem& item : items) names.push_back(item.source ? item.source->GetSceneObject().Name() : "(particles)");
    return names;
  }

  // The world owns the camera that camera_ points to, so the pointer is good only while world_
  // lives.
  testing_support::TestWorld world_;
  engine::Camera* camera_ = nullptr;
  // One mesh shared by every Box, which is what allows draws to be batched and lets a test pick
  // out the boxes by comparing mesh pointers.
  std::shared_ptr<engine::Mesh> box_ = engine::CreateBoxMesh();
  std::shared_ptr<engine::Material> lit_ = engine::Material::Lit({1, 0, 0, 1});
};

TEST_F(NullRenderTest, CullsWhatTheCameraCannotSee) {
  Box("ahead", {0, 0, 10}, lit_);
  // The view is 3.25 m either side at 10 m (60 degrees high, 9:16).
  Box("straddling the left edge", {-3.5f, 0, 10}, lit_);
  Box("behind", {0, 0, -10}, lit_);
  Box("past the far plane", {0, 0, 150}, lit_);
  Box("far to the right", {60, 0, 10}, lit_);
  Box("above", {0, 40, 10}, lit_);
  Box("inactive", {0, 0, 5}, lit_).GetSceneObject().SetActive(false);
  Box("disabled", {0, 0, 5}, lit_).SetEnabled(false);
  auto& hidden = Box("other layer", {0, 0, 5}, lit_);
  hidden.GetSceneObject().SetLayer(5);
  camera_->SetCullingMask(~engine::Layers::Bit(5));

  const engine::RenderFrame& frame = Draw();
  ASSERT_EQ(frame.passCount, 1u);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"ahead", "straddling the left edge"}));
  EXPECT_EQ(frame.stats.visible, 2);
  // The four are the boxes behind, past the far plane, to the right and above. The inactive,
  // disabled and masked-out boxes are left out before the visibility test and count neither as
  // visible nor as culled.
  EXPECT_EQ(frame.stats.culled, 4);
  EXPECT_EQ(frame.stats.drawCalls, 3);  // and the sky

  // After the half turn the camera looks along -Z, so only the box at z = -10 is in front of it.
  camera_->GetTransform().SetEulerAngles({0, 180, 0});
  EXPECT_EQ(Names(Draw().passes[0].opaque), (std::vector<std::string>{"behind"}));
}

TEST_F(NullRenderTest, TransparentDrawsGoBackToFrontAfterTheOpaqueWorld) {
  auto glass = engine::Material::Transparent({1, 1, 1, 0.5f});
  Box("near", {0, 0, 4}, glass);
  Box("far", {0, 0, 40}, glass);
  Box("wall", {0, 0, 30}, lit_);
  Box("middle", {1, 0, 20}, glass);
  Box("middle twin", {-1, 0, 20}, glass);
  const std::vector<engine::ParticleQuad> sparks = {{{0, 1, 25}, 0.2f, {1, 1, 1, 1}, 0}, {{0, 2, 25}, 0.2f, {1, 1, 1, 1}, 0}};
  // Submitted before Draw, since the step inside Draw is what renders them. Both quads are at z =
  // 25 and travel as one draw item, which sorts between the boxes at 40 and 20.
  world_.GetRenderer().SubmitQuads(sparks, engine::Material::Transparent({1, 0.5f, 0, 1}, engine::BlendMode::Additive));

  const engine::RenderFrame& frame = Draw();
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"wall"}));
  // Equal depths keep the scene's order.
  EXPECT_EQ(Names(frame.passes[0].transparent),
            (std::vector<std::string>{"far", "(particles)", "middle", "middle twin", "near"}));
  // Each quad is two triangles without shared vertices, so 2 * 6 = 12.
  EXPECT_EQ(frame.passes[0].transparent[1].vertexCount, 12u);  // two quads

  // Submitted quads last one frame.
  EXPECT_EQ(Names(Draw().passes[0].transparent), (std::vector<std::string>{"far", "middle", "middle twin", "near"}));
}

TEST_F(NullRenderTest, SortingOrderComesBeforeDepthAmongTransparentDraws) {
  auto glass = engine::Material::Transparent({1, 1, 1, 0.5f});
  Box("near", {0, 0, 4}, glass);
  Box("far", {0, 0, 40}, glass);
  // By depth alone this box at 5 m would be drawn before the one at 4 m. Its order of 2 moves it
  // to the end, so the result differs from a pure depth sort.
  Box("near on top", {1, 0, 5}, glass).SetSortingOrder(2);
  Box("far below", {1, 0, 50}, glass).SetSortingOrder(-1);
  EXPECT_EQ(Names(Draw().passes[0].transparent), (std::vector<std::string>{"far below", "far", "near", "near on top"}));
}

TEST_F(NullRenderTest, OpaqueDrawsAreGroupedByShaderThenMaterial) {
  auto red = engine::Material::Lit({1, 0, 0, 1}, "red");
  auto blue = engine::Material::Lit({0, 0, 1, 1}, "blue");
  auto flat = engine::Material::Unlit({0, 1, 0, 1}, "flat");
  const std::shared_ptr<engine::Material> order[] = {red, flat, blue, red, flat, blue, red};
  // At 12 m the view reaches about 3.9 m to either side, so all seven boxes, at x from -3 to 3,
  // are inside it.
  for (size_t i = 0; i < std::size(order); ++i) Box("box " + std::to_string(i), {float(i) - 3.0f, 0, 12}, order[i]);

  const engine::RenderFrame& frame = Draw();
  std::vector<std::string> materials;
  for (const DrawItem& item : frame.passes[0].opaque) materials.push_back(item.material->Name());
  EXPECT_EQ(materials, (std::vector<std::string>{"red", "red", "red", "blue", "blue", "flat", "flat"}));
  // Only switches between draws are counted, not the first binding: red to blue to flat is two
  // material changes, and only the step from lit to unlit changes the shader.
  EXPECT_EQ(frame.stats.shaderChanges, 1);
  EXPECT_EQ(frame.stats.materialChanges, 2);
}

TEST_F(NullRenderTest, MaterialsDifferingOnlyInColourShareABatch) {
  auto red = engine::Material::Lit({1, 0, 0, 1}, "red");
  auto blue = engine::Material::Lit({0, 0, 1, 1}, "blue");
  auto twoSided = engine::Material::Lit({0, 0, 1, 1}, "two-sided");
  twoSided->SetDoubleSided(true);
  auto textured = engine::Material::Lit({1, 1, 1, 1}, "textured");
  textured->SetTexture(engine::Texture::SoftDisc());
  const std::shared_ptr<engine::Material> order[] = {red, blue, twoSided, textured, blue, red};
  for (size_t i = 0; i < std::size(order); ++i) Box("box " + std::to_string(i), {float(i) - 3.0f, 0, 12}, order[i]);
  // Uses the red material with another mesh, which shows that sharing a material is not enough to
  // share a batch.
  auto& sphere = Box("sphere", {0, 1, 12}, red);
  sphere.SetMesh(engine::CreateSphereMesh());

  const engine::RenderFrame& frame = Draw();
  // Red and blue boxes in one call, the sphere, the two-sided and the textured box in one each.
  EXPECT_EQ(frame.stats.batches, 4);
  std::vector<std::string> materials;
  for (const DrawItem& item : frame.passes[0].opaque) {
    // The sphere is also red, so it is left out here to keep the count of red boxes at two.
    if (item.mesh == box_.get()) materials.push_back(item.material->Name());
  }
  const auto count = [&](const std::string& name) { return std::count(materials.begin(), materials.end(), name); };
  ASSERT_EQ(materials.size(), 6u);
  // Each material's draws stay together within the batch.
  const auto firstRed = std::find(materials.begin(), materials.end(), "red");
  // Starting at the first red entry, as many entries as there are reds must all be red. A blue one
  // in between would break the run.
  EXPECT_TRUE(std::equal(firstRed, firstRed + count("red"), std::vector<std::string>(2, "red").begin()));
  const auto firstBlue = std::find(materials.begin(), materials.end(), "blue");
  EXPECT_TRUE(std::equal(firstBlue, firstBlue + count("blue"), std::vector<std::string>(2, "blue").begin()));
}

TEST_F(NullRenderTest, DrawsOnlyLiveObjects) {
  Box("kept", {0, 0, 10}, lit_);
  auto& doomed = Box("destroyed this frame", {1, 0, 10}, lit_);
  auto& toggled = Box("toggled", {-1, 0, 10}, lit_);
  toggled.GetSceneObject().SetActive(false);
  EXPECT_EQ(Names(Draw().passes[0].opaque).size(), 2u);

  world_.GetWorld().Destroy(doomed.GetSceneObject());
  toggled.GetSceneObject().SetActive(true);
  // Sorted because this test is about which objects are drawn, not in which order. The second Draw
  // below makes sure the result also holds one frame later.
  std::vector<std::string> names = Names(Draw().passes[0].opaque);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "toggled"}));
  names = Names(Draw().passes[0].opaque);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "toggled"}));
}

TEST_F(NullRenderTest, ColourOverrideChangesOneRendererOnly) {
  auto cone = engine::Material::Transparent({0.2f, 0.9f, 0.3f, 0.4f});
  auto& calm = Box("calm", {-1, 0, 10}, cone);
  auto& alarmed = Box("alarmed", {1, 0, 10}, cone);
  alarmed.SetColourOverride({1, 0.1f, 0.1f, 0.5f});

  const auto colourOf = [](const engine::RenderFrame& frame, const std::string& name) {
    for (const DrawItem& item : frame.passes[0].transparent) {
      if (item.source->GetSceneObject().Name() == name) return item.colour;
    }
    // No expected colour has negative components, so an object missing from the pass fails the
    // comparison.
    return glm::vec4(-1.0f);
  };
  const engine::RenderFrame& frame = Draw();
  EXPECT_EQ(colourOf(frame, "calm"), glm::vec4(0.2f, 0.9f, 0.3f, 0.4f));
  EXPECT_EQ(colourOf(frame, "alarmed"), glm::vec4(1, 0.1f, 0.1f, 0.5f));
  EXPECT_EQ(cone->Colour(), glm::vec4(0.2f, 0.9f, 0.3f, 0.4f));
  // The override travels with the draw item. Both draws still point to the same material, so no
  // copy was made for the alarmed one.
  EXPECT_EQ(frame.passes[0].transparent[0].material, frame.passes[0].transparent[1].material);

  alarmed.ClearColourOverride();
  EXPECT_EQ(colourOf(Draw(), "alarmed"), cone->Colour());
  EXPECT_EQ(calm.DrawColour(), cone->Colour());
}

TEST_F(NullRenderTest, CamerasDrawInDepthOrderThroughTheirOwnLayers) {
  auto& overlay = world_.GetWorld().CreateObject("Overlay camera").AddComponent<engine::Camera>();
  overlay.SetDepth(10);
  overlay.SetRect({0.5f, 0, 0.5f, 0.5f});
  // The two masks are complements, so each box can appear in exactly one of the passes.
  overlay.SetCullingMask(engine::Layers::Bit(7));
  camera_->SetCullingMask(~engine::Layers::Bit(7));
  Box("world", {0, 0, 10}, lit_);
  Box("marker", {0, 0, 10}, lit_).GetSceneObject().SetLayer(7);

  const engine::RenderFrame& frame = Draw();
  ASSERT_EQ(frame.passCount, 2u);
  EXPECT_EQ(frame.passes[0].camera, camera_);
  EXPECT_EQ(Names(frame.passes[0].opaque), (std::vector<std::string>{"world"}));
  EXPECT_EQ(Names(frame.passes[1].opaque), (std::vector<std::string>{"marker"}));
  // The rect is in fractions of the screen: half of 720 by 1280 pixels gives an offset of 360 and
  // a size of 360 by 640.
  EXPECT_EQ(frame.passes[1].pixelRect, glm::vec4(360, 0, 360, 640));
  EXPECT_EQ(frame.stats.cameras, 2);
}

TEST_F(NullRenderTest, SkinnedMeshFollowsItsBones) {
  auto& figure = world_.GetWorld().CreateObject("Figure");
  figure.GetTransform().SetPosition({0, 0, 10});
  auto& hips = world_.GetWorld().CreateObject("Hips", &figure.GetTransform());
  auto& arm = world_.GetWorld().CreateObject("Arm", &hips.GetTransform());
  arm.GetTransform().SetLocalPosition({0, 1, 0});
  auto mesh = engine::CreateBoxMesh({0.2f, 0.2f, 0.2f});
  // Every vertex is weighted half to bone 0 and half to bone 1, the order in which SetBones lists
  // hips and arm below.
  mesh->Modify([](engine::Mesh::Data& d) {
    d.boneIndices.assign(d.positions.size(), glm::u8vec4(0, 1, 0, 0));
    d.boneWeights.assign(d.positions.size(), glm::vec4(0.5f, 0.5f, 0, 0));
  });
  auto& skin = figure.AddComponent<engine::SkinnedMeshRenderer>();
  skin.SetMesh(mesh);
  skin.SetMaterial(lit_);
  skin.SetBones({&hips, &arm});
  // Has to come after the mesh, the bones and their placement are set, because it records the
  // present pose as the bind pose. The mesh passes Check afterwards, so both bone indices now have
  // a bind pose.
  skin.BindCurrentPose();
  EXPECT_EQ(mesh->Check(), "");

  // At the bind pose every bone matrix is the renderer's own placement.
  std::vector<glm::mat4> bones;
  skin.BoneMatrices(bones);
  ASSERT_EQ(bones.size(), 2u);
  for (const glm::mat4& m : bones) EXPECT_LT(glm::length(glm::vec3(m[3]) - glm::vec3(0, 0, 10)), 1e-5f);

  // The arm was bound at a local height of 1, so moving it to 3 lifts its matrix by 2, while the
  // hips stay as they were.
  arm.GetTransform().SetLocalPosition({0, 3, 0});
  const engine::RenderFrame& frame = Draw();
  ASSERT_EQ(frame.passes[0].opaque.size(), 1u);
  const DrawItem& item = frame.passes[0].opaque[0];
  EXPECT_EQ(item.boneCount, 2u);
  // The pass keeps its bone matrices in one array, and firstBone is where this item's run begins,
  // so + 1 selects the arm. Matrices are column-major, so [3] is the translation.
  EXPECT_NEAR(frame.passes[0].bones[item.firstBone + 1][3].y, 2.0f, 1e-5f);  // moved 2 m above its bind pose
  EXPECT_GE(skin.WorldBounds().max.y, 2.0f);

  // The whole figure leaves the view: culled by its bones' reach, not its object's place.
  figure.GetTransform().SetPosition({0, 0, -20});
  EXPECT_EQ(Draw().stats.culled, 1);
}

TEST_F(NullRenderTest, BlobShadowLiesUnderItsObjectAndFadesWithHeight) {
  auto& runner = world_.GetWorld().CreateObject("Runner");
  auto& shadow = runner.AddComponent<engine::BlobShadow>();
  shadow.SetRadius(0.5f);
  shadow.SetFadeHeight(4.0f);
  // From 3 m up and tilted down by 30 degrees, the camera has the ground at z = 6 near the middle
  // of its view, about 27 degrees below the horizontal.
  camera_->GetTransform().SetPosition({0, 3, 0});
  camera_->GetTransform().SetEulerAngles({30, 0, 0});
  struct Case {
    float height;
    float opacity;  // of the disc's vertices
  };
  // Opacity falls linearly from 0.5 on the ground to nothing at the fade height: at 2 of 4 m it is
  // 0.5 * (1 - 2 / 4) = 0.25. Below the ground there is no shadow.
  const Case cases[] = {{0.0f, 0.5f}, {2.0f, 0.25f}, {4.0f, 0.0f}, {-2.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    runner.GetTransform().SetPosition({1, c.height, 6});
    const engine::CameraPass& pass = Draw().passes[0];
    // A fully faded shadow must not be submitted at all, rather than drawn with zero alpha.
    if (c.opacity == 0.0f) {
      EXPECT_TRUE(pass.shadows.empty());
      continue;
    }
    ASSERT_EQ(pass.shadows.size(), 1u);
    const DrawItem& disc = pass.shadows[0];
    ASSERT_EQ(disc.vertexCount, 6u);
    for (uint32_t v = disc.firstVertex; v < disc.firstVertex + disc.vertexCount; ++v) {
      // The disc is lifted 1 cm off the ground so that the two do not share a plane. Its vertices
      // are the corners of a square, which is why they may lie up to radius * sqrt(2) from the
      // centre.
      EXPECT_NEAR(pass.vertices[v].position.y, 0.01f, 1e-6f);
      EXPECT_NEAR(pass.vertices[v].colour.a, c.opacity, 1e-5f);
      EXPECT_LE(glm::length(glm::vec2(pass.vertices[v].position.x - 1, pass.vertices[v].position.z - 6)), 0.5f * std::sqrt(2.0f) + 1e-5f);
    }
  }
}

TEST_F(NullRenderTest, LinesAndTrailsBuildCameraFacingRibbons) {
  camera_->SetOrthographic(true);  // so "facing the camera" is one plane for the whole ribbon
  auto& line = world_.GetWorld().CreateObject("Line").AddComponent<engine::LineRenderer>();
  line.SetMaterial(engine::Material::Unlit({1, 1, 1, 1}));
  line.SetPoints({{-1, 0, 10}, {0, 1, 10}, {1, 0, 10}});
  line.SetWidth(0.2f, 0.2f);
  const engine::CameraPass& pass = Draw().passes[0];
  ASSERT_EQ(pass.opaque.size(), 1u);
  // Three points make two segments, each a quad of 6 vertices.
  EXPECT_EQ(pass.opaque[0].vertexCount, 12u);
  // Facing the camera: the ribbon stays in the plane z = 10.
  for (const engine::DynamicVertex& v : pass.vertices) EXPECT_NEAR(v.position.z, 10.0f, 1e-5f);

  auto& blade = world_.GetWorld().CreateObject("Blade");
  auto& trail = blade.AddComponent<engine::TrailRenderer>();
  trail.SetTime(0.1f);
  trail.SetMinVertexDistance(0.05f);
  // Each step moves the blade 0.1, more than the minimum distance of 0.05, so every frame adds a
  // point. The oldest is only three frames old at the end, well within the 0.1 s lifetime.
  for (int i = 0; i < 4; ++i) {
    blade.GetTransform().SetPosition({0.1f * float(i), 0, 8});
    world_.Step();
  }
  EXPECT_EQ(trail.PointCount(), 4u);
  // Twelve frames are 0.2 s, twice the lifetime. The one point left is the trail's current end at
  // the blade.
  world_.Step(12);  // standing still: the old points run out of time
  EXPECT_EQ(trail.PointCount(), 1u);
}

TEST_F(NullRenderTest, MissingMaterialDrawsWithTheMagentaFallback) {
  Box("bare", {0, 0, 10}, nullptr);
  const engine::RenderFrame& frame = Draw();
  ASSERT_EQ(frame.passes[0].opaque.size(), 1u);
  // The draw item carries a real fallback material, so code reading a frame need not expect a null
  // one here.
  EXPECT_TRUE(frame.passes[0].opaque[0].material->IsFallback());
  EXPECT_EQ(frame.passes[0].opaque[0].colour, glm::vec4(1, 0, 1, 1));
}

TEST_F(NullRenderTest, ScreenshotsNeedPixels) {
  // Renders a frame first, so the refusal cannot be put down to there being nothing to save yet.
  Draw();
  std::string why;
  EXPECT_FALSE(world_.GetRenderer().SaveScreenshot(world_.DataDir() + "/shot.png", why));
  EXPECT_EQ(why, "the null renderer draws no pixels");
}

}  // namespace
