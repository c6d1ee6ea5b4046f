#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/particles/particles.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/gl_ui_renderer.h"
#include "render_demo_scene.h"
#include "support/test_world.h"
#include "ui_test_scene.h"

namespace {

constexpr glm::ivec2 kSize{720, 1280};  // the game's portrait window
constexpr glm::vec4 kGreen{0.2f, 0.8f, 0.35f, 1.0f};
constexpr glm::vec2 kBurstPixel{80, 80};  // where the burst is, over the sky, window pixels

engine::Text& Label(engine::SceneObject& parent, const std::string& name, glm::vec2 topLeft, glm::vec2 size,
                    const std::string& text, float fontSize) {
  auto& label = ui_test::MakeRect(parent, name, topLeft, size).AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetRaycastTarget(false);
  return label;
}

// A result screen over the level: a text panel, a filled bar, two rounded buttons.
void BuildInterface(testing_support::TestWorld& world) {
  engine::SceneObject& canvas = ui_test::MakeCanvas(world, "Result");
  auto& panel = *ui_test::MakeImage(canvas, "Panel", {30, 655}, {660, 215}, {0.08f, 0.1f, 0.18f, 0.85f}).GetComponent<engine::UiImage>();
  panel.SetSprite("builtin:rounded");
  panel.SetType(engine::ImageType::Sliced);
  Label(canvas, "English", {40, 660}, {640, 75}, "Level Complete", 56);
  Label(canvas, "Russian", {40, 735}, {640, 65}, "Уровень пройден", 44);
  Label(canvas, "Chinese", {40, 800}, {640, 65}, "关卡完成", 48);

  auto& track = *ui_test::MakeImage(canvas, "Bar", {80, 890}, {560, 44}, {0.25f, 0.27f, 0.35f, 1.0f}).GetComponent<engine::UiImage>();
  track.SetSprite("builtin:rounded");
  track.SetType(engine::ImageType::Sliced);
  track.SetBorderScale(0.5f);
  auto& fill = *ui_test::MakeImage(track.GetSceneObject(), "Fill", {0, 0}, {560, 44}, {1.0f, 0.75f, 0.2f, 1.0f})
                    .GetComponent<engine::UiImage>();
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillAmount(0.6f);

  for (int i = 0; i < 2; ++i) {
    engine::SceneObject& button = ui_test::MakeButton(canvas, i == 0 ? "Next" : "Retry", {110, 960.0f + i * 150.0f}, {500, 130});
    auto& image = *button.GetComponent<engine::UiImage>();
    image.SetSprite("builtin:rounded");
    image.SetType(engine::ImageType::Sliced);
    image.SetColor(i == 0 ? kGreen : glm::vec4(0.95f, 0.35f, 0.3f, 1.0f));
    Label(button, "Label", {0, 0}, {500, 130}, i == 0 ? "NEXT" : "Ещё раз 再来", 52);
  }
}

// One additive burst of sparks, frozen in the air.
engine::ParticleSystem& Burst(engine::World& world, glm::vec3 position) {
  engine::ParticleSettings s;
  s.duration = 1.0f;
  s.looping = false;
  s.rateOverTime = 0.0f;
  s.bursts = {engine::ParticleBurst{}};
  s.bursts[0].count = 24;
  s.startLifetime = engine::FloatRange::Constant(10.0f);
  s.startSpeed = engine::FloatRange::Constant(2.0f);
  s.startSize = engine::FloatRange::Constant(0.35f);
  s.startColor = engine::ColorRange::Constant({0.9f, 0.4f, 0.05f, 0.7f});
  s.shape.type = engine::EmitterShapeType::Sphere;
  s.shape.radius = 0.3f;
  s.blendMode = engine::ParticleBlendMode::Additive;
  s.simulationSpace = engine::SimulationSpace::World;
  engine::SceneObject& object = world.CreateObject("Sparks");
  object.SetActive(false);
  object.GetTransform().SetPosition(position);
  auto& emitter = object.AddComponent<engine::ParticleSystem>();
  emitter.SetSettings(s);
  object.SetActive(true);
  return emitter;
}

int Brightness(glm::ivec4 pixel) { return pixel.r + pixel.g + pixel.b; }

// Pixels in a window rectangle near white: text on the dark panel.
int WhitePixels(const engine::Image& image, glm::ivec2 min, glm::ivec2 max) {
  int count = 0;
  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x) {
      const glm::ivec4 p = image.Pixel(x, y);
      count += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
    }
  }
  return count;
}

// The whole picture as the game draws it: the scene, particles, then the interface
// inside the renderer's frame, read back as a screenshot would be.
TEST(DemoScene, OneFrameShowsSceneParticlesAndInterface) {
  std::string why;
  const std::unique_ptr<engine::GlWindow> window =
      engine::GlWindow::Create({.title = "demo scene", .size = kSize, .visible = false}, why);
  if (!window) GTEST_SKIP() << "no display or GL 3.3 context (" << why << "); run under xvfb-run";

  testing_support::TestWorld world;
  world.GetInput().SetWindowSize(window->WindowSize());
  engine::GlRenderer renderer(*window, {.shaderFolder = testing_support::TestWorld::AssetsDir() + "/Shaders", .samples = 4});
  engine::GlUiRenderer uiRenderer;
  ASSERT_TRUE(uiRenderer.Ready());
  engine::Engine& engine = world.GetEngine();
  engine.RemoveSystem(world.GetRenderer());
  engine.RemoveSystem(world.GetUi());
  engine.AddSystem(renderer);
  engine.SetService<engine::Renderer>(&renderer);
  world.GetUi().SetBackend(&uiRenderer);
  renderer.SetOverlay([&world] { world.GetUi().Draw(); });

  const render_demo::Scene scene = render_demo::Build(world.GetWorld());
  engine::RenderSettings& settings = renderer.Settings();
  settings.fog = engine::FogMode::Linear;
  settings.fogColour = settings.skyHorizon;
  settings.fogStart = 12.0f;
  settings.fogEnd = 60.0f;
  BuildInterface(world);

  world.Step();
  engine::Image before;
  ASSERT_TRUE(renderer.ReadPixels(before));
  Burst(world.GetWorld(), scene.camera->ScreenToWorldPoint({kBurstPixel.x, kBurstPixel.y, 14.0f}));
  world.Step(6);  // the burst spreads a little
  engine::Image image;
  ASSERT_TRUE(renderer.ReadPixels(image));
  ASSERT_EQ(image.size, kSize);
  const std::string file = ::testing::TempDir() + "demo_scene.png";
  ASSERT_TRUE(renderer.SaveScreenshot(file, why)) << why;
  EXPECT_TRUE(std::filesystem::exists(file));
  std::cout << "demo picture: " << file << "\n";

  // Scene: the lit player under the interface.
  const glm::vec3 chest = scene.camera->WorldToScreenPoint(world.GetWorld().Find("Chest")->GetTransform().Position());
  const glm::ivec4 player = image.Pixel(int(chest.x), int(chest.y));
  EXPECT_GT(player.b, player.r + 60) << player.r << " " << player.g << " " << player.b;
  // The sparks add light to what is behind them.
  const glm::ivec2 burst(kBurstPixel);
  EXPECT_GT(Brightness(image.Pixel(burst.x, burst.y)), Brightness(before.Pixel(burst.x, burst.y)) + 60);
  // Text in each script leaves white pixels in its row of the panel.
  EXPECT_GT(WhitePixels(image, {40, 660}, {680, 735}), 500);
  EXPECT_GT(WhitePixels(image, {40, 735}, {680, 800}), 300);
  EXPECT_GT(WhitePixels(image, {40, 800}, {680, 865}), 300);
  // The bar is filled to 60%: orange before, track colour after.
  const glm::ivec4 filled = image.Pixel(300, 912), empty = image.Pixel(560, 912);
  EXPECT_GT(filled.r, 200);
  EXPECT_LT(filled.b, 100);
  EXPECT_LT(empty.r, 100);
  // The first button's face is its green, and its rounded corner shows the scene.
  const glm::ivec4 face = image.Pixel(140, 1025);
  EXPECT_NEAR(face.r, 51, 6);
  EXPECT_NEAR(face.g, 204, 6);
  EXPECT_NEAR(face.b, 89, 6);
  const glm::ivec4 corner = image.Pixel(111, 961);
  EXPECT_FALSE(corner.g > corner.r + 100 && corner.g > corner.b + 80) << corner.r << " " << corner.g << " " << corner.b;
}

}  // namespace
