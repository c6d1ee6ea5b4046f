/*
 * Checks sprites and world-space canvases, first through the draw list recorded by the test
 * world's renderer, then through real pixels. The GL fixture swaps its own renderer into the test
 * world and hangs the interface on it as an overlay. Each GL test then builds a scene, draws one
 * frame into an image and samples it at points given in world space. Without a display or a GL 3.3
 * context the GL tests are skipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render.h"
#include "engine/ui/gl_ui_renderer.h"
#include "support/log_capture.h"
#include "ui_test_scene.h"

namespace {

constexpr glm::ivec2 kSize{360, 640};

// Returns the renderer so that a test can go on to change its pixels per unit or compare its
// address with the source recorded in a draw list.
engine::SpriteRenderer& Sprite(engine::World& world, const char* name, glm::vec3 position, const char* sprite,
                               glm::vec4 colour, int order) {
  engine::SceneObject& object = world.CreateObject(name);
  object.GetTransform().SetPosition(position);
  auto& renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetColor(colour);
  renderer.SetSortingOrder(order);
  return renderer;
}

TEST(UiSpriteRenderer, SizesByTexelsAndSortsByOrderBeforeDepth) {
  testing_support::TestWorld world;
  world.GetWorld().CreateObject("Camera").AddComponent<engine::Camera>();
  engine::SpriteRenderer& far = Sprite(world.GetWorld(), "Far", {0, 0, 20}, "builtin:circle", glm::vec4(1), 3);
  // Nearer than Far (5 m against 20 m) but with the lower order, so sorting by depth alone would
  // put it second and fail the checks below.
  engine::SpriteRenderer& near = Sprite(world.GetWorld(), "Near", {0, 0, 5}, "builtin:circle", glm::vec4(1), -1);
  near.SetPixelsPerUnit(48.0f);
  EXPECT_EQ(near.Size(), glm::vec2(2.0f));  // 96 texels at 48 per metre
  // Far keeps the default scale: 96 texels come out at 0.96 m, which is 100 texels per metre.
  EXPECT_EQ(far.Size(), glm::vec2(0.96f));
  world.Step();
  const engine::CameraPass& pass = world.GetRenderer().LastFrame().passes[0];
  ASSERT_EQ(pass.transparent.size(), 2u);
  EXPECT_EQ(pass.transparent[0].source, &near);  // order -1 first, though nearer
  EXPECT_EQ(pass.transparent[1].source, &far);
  // The circle's picture: clear corners, solid middle.
  const engine::Texture& picture = *near.GetMaterial()->GetTexture();
  // Pixels are four bytes each with alpha last, so index 3 is the alpha of the first corner pixel.
  EXPECT_EQ(picture.Pixels()[3], 0);
  // Row times width plus column gives the pixel, and times 4 its first byte. The cast comes first
  // so that the product is computed in size_t.
  const size_t middle = (static_cast<size_t>(picture.Size().y / 2) * picture.Size().x + picture.Size().x / 2) * 4;
  EXPECT_EQ(picture.Pixels()[middle + 3], 255);

  testing_support::ScopedLogCapture log;
  // Zero would mean dividing by nothing when the size is worked out; the setter warns once and
  // keeps the earlier 48.
  near.SetPixelsPerUnit(0.0f);
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_EQ(near.PixelsPerUnit(), 48.0f);
}

// The scene drawn by the GL renderer with the interface as its overlay, as the game runs.
class UiWorldGl : public ::testing::Test {
 protected:
  // The order matters: the window brings the GL context that the two GL renderers need, and the
  // world's own renderer and interface system leave the engine before the GL renderer joins it.
  void SetUp() override {
    std::string why;
    window_ = engine::GlWindow::Create({.title = "ui world", .size = kSize, .visible = false}, why);
    if (!window_) GTEST_SKIP() << "no display or GL 3.3 context (" << why << "); run under xvfb-run";
    renderer_ = std::make_unique<engine::GlRenderer>(
        *window_, engine::GlRendererOptions{.shaderFolder = testing_support::TestWorld::AssetsDir() + "/Shaders", .samples = 1});
    ui_ = std::make_unique<engine::GlUiRenderer>();
    world_.GetInput().SetWindowSize(kSize);  // as the window host keeps it
    engine::Engine& engine = world_.GetEngine();
    engine.RemoveSystem(world_.GetRenderer());
    engine.RemoveSystem(world_.GetUi());
    engine.AddSystem(*renderer_);
    // Code that looks the renderer up as a service must get the same object that the engine now
    // steps.
    engine.SetService<engine::Renderer>(renderer_.get());
    world_.GetUi().SetBackend(ui_.get());
    // The interface was removed as a system above, so this callback is what draws it, from within
    // the renderer's frame.
    renderer_->SetOverlay([this] { world_.GetUi().Draw(); });
    auto& eye = world_.GetWorld().CreateObject("Camera");
    eye.GetTransform().SetPosition({0, 1, -6});
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->SetMain(true);
  }
  void TearDown() override {
    // GoogleTest calls TearDown even when SetUp skipped, and then there is no renderer to remove.
    if (!window_) return;
    // Members are destroyed in reverse order, so renderer_ and ui_ go before world_. Both are
    // detached here so that the world is not left pointing at them.
    world_.GetEngine().RemoveSystem(*renderer_);
    world_.GetUi().SetBackend(nullptr);
  }

  // Steps the world once and reads back what was drawn. With CUTLINE_UI_SHOTS set to a folder, the
  // frame is also saved there as a PNG named after shot.
  engine::Image Frame(const char* shot) {
    world_.Step();
    engine::Image image;
    EXPECT_TRUE(renderer_->ReadPixels(image));
    if (const char* folder = std::getenv("CUTLINE_UI_SHOTS")) {
      std::string why;
      EXPECT_TRUE(renderer_->SaveScreenshot(std::string(folder) + "/" + shot + ".png", why)) << why;
    }
    return image;
  }
  // Projects a world point through the test camera to find its pixel, so tests need no screen
  // coordinates. The point must fall inside the window.
  glm::ivec4 At(const engine::Image& image, glm::vec3 world) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(world);
    return image.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  // Declared first and so destroyed last, which keeps the GL context alive while the renderers
  // release what they hold.
  std::unique_ptr<engine::GlWindow> window_;
  testing_support::TestWorld world_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  std::unique_ptr<engine::GlUiRenderer> ui_;
  engine::Camera* camera_ = nullptr;
};

TEST_F(UiWorldGl, HealthBarOverAHeadIsDrawnWithTheScenesDepth) {
  engine::World& world = world_.GetWorld();
  // A 2 m bar at head height, its fill 75% red; a grey post stands in front of its right end.
  engine::SceneObject& bar = world.CreateObject("HealthBar");
  bar.GetTransform().SetPosition({0, 2, 0});
  // At 0.01 the 200 by 30 canvas units become 2 m by 0.3 m.
  bar.GetTransform().SetLocalScale(glm::vec3(0.01f));
  bar.AddComponent<engine::RectTransform>().SetSizeDelta({200, 30});
  auto& canvas = bar.AddComponent<engine::Canvas>();
  canvas.SetRenderMode(engine::CanvasRenderMode::WorldSpace);
  canvas.SetFaceCamera(true);
  auto& fill = *ui_test::MakeImage(bar, "Fill", {0, 0}, {200, 30}, {0.9f, 0.1f, 0.1f, 1}).GetComponent<engine::UiImage>();
  fill.SetType(engine::ImageType::Filled);
  // The bar runs from x -1 to 1, so a 75% fill ends at x 0.5: the sample at -0.5 is red and the
  // one at 0.6 is past the fill.
  fill.SetFillAmount(0.75f);
  auto& post = world.CreateObject("Post").AddComponent<engine::MeshRenderer>();
  post.GetTransform().SetPosition({0.8f, 2, -1});
  post.SetMesh(engine::CreateBoxMesh({0.3f, 1.0f, 0.3f}));
  post.SetMaterial(engine::Material::Unlit({0.5f, 0.5f, 0.5f, 1}));

  const engine::Image image = Frame("world_health_bar");
  const glm::ivec4 filled = At(image, {-0.5f, 2, 0}), empty = At(image, {0.6f, 1.95f, 0.05f}),
                   hidden = At(image, {0.8f, 2, -1.2f});
  // Loose bounds separate red from sky, while the unlit post has an exact colour to aim for: 0.5 *
  // 255 is about 128.
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.g, 60);
  EXPECT_LT(empty.r, 200) << "past the fill the sky shows";
  EXPECT_NEAR(hidden.r, 128, 12) << "the post in front hides the bar";
  EXPECT_NEAR(hidden.g, 128, 12);
}

TEST_F(UiWorldGl, SpriteWithTheHigherOrderCoversTheOther) {
  Sprite(world_.GetWorld(), "Under", {0, 1, 0}, "builtin:rounded", {0.1f, 0.3f, 1, 1}, 0).SetPixelsPerUnit(50.0f);
  // Slightly farther from the camera, which stands at z -6, than the panel. Depth alone would
  // leave the disc underneath; its order 1 has to win.
  Sprite(world_.GetWorld(), "Over", {0, 1, 0.001f}, "builtin:circle", {1, 0.8f, 0.1f, 1}, 1);
  const engine::Image image = Frame("sprite_order");
  // The disc is 0.96 m across, so x -0.7 lies beyond its 0.48 m radius but still on the panel, and
  // x 1.5 is clear of both.
  const glm::ivec4 middle = At(image, {0, 1, 0}), corner = At(image, {-0.7f, 1, 0}),
                   outside = At(image, {1.5f, 1, 0});
  EXPECT_GT(middle.r, 230) << "the yellow disc on top";
  EXPECT_LT(middle.b, 60);
  EXPECT_GT(corner.b, 200) << "the larger blue panel shows past the disc's rim";
  EXPECT_LT(corner.r, 80);
  EXPECT_GT(outside.g, 150) << "sky beyond the sprites";
  EXPECT_LT(outside.r, 230);
}

}  // namespace
