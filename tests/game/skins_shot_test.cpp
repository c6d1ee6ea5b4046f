// A picture to look at: the player figure in each of the authored skins, the
// worn one first. Set CUTLINE_RENDER_SHOTS to a folder and run under a display
// (xvfb-run) to get skins.png; otherwise it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "characters/player_character.h"
#include "characters/skins/character_skin_controller.h"
#include "core/delay_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render.h"
#include "engine/ui/gl_ui_renderer.h"
#include "meta/skins/default_skin_resource_handler.h"
#include "support/test_world.h"

namespace {

TEST(SkinsShot, ThePlayerInEverySkin) {
  const char* folder = std::getenv("CUTLINE_RENDER_SHOTS");
  if (!folder || !*folder) GTEST_SKIP() << "CUTLINE_RENDER_SHOTS is not set";
  testing_support::TestWorld world;
  std::string why;
  auto window = engine::GlWindow::Create({.title = "skins", .size = {1280, 720}, .visible = false}, why);
  if (!window) GTEST_SKIP() << why;
  engine::GlRenderer renderer(*window, engine::GlRendererOptions{
                                           .shaderFolder = testing_support::TestWorld::AssetsDir() + "/Shaders", .samples = 4});
  engine::GlUiRenderer ui;
  world.GetInput().SetWindowSize({1280, 720});
  world.GetEngine().RemoveSystem(world.GetRenderer());
  world.GetEngine().AddSystem(renderer);
  world.GetEngine().SetService<engine::Renderer>(&renderer);
  DelayManager::Instance();

  auto& floor = world.GetWorld().CreateObject("Floor");
  auto& floorDraw = floor.AddComponent<engine::MeshRenderer>();
  floorDraw.SetMesh(engine::CreatePlaneMesh({30, 30}));
  floorDraw.SetMaterial(engine::Material::Lit({0.93f, 0.90f, 0.84f, 1}));
  auto& light = world.GetWorld().CreateObject("Sun");
  light.GetTransform().SetEulerAngles({50, -30, 0});
  light.AddComponent<engine::Light>();

  DefaultSkinResourceHandler& store = DefaultSkinResourceHandler::Instance();
  store.DummyCall();
  const auto& skins = store.AvailableSkins();
  const int count = static_cast<int>(skins.size());
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& player =
        engine::Instantiate(*world.GetResources().LoadTemplate("Prefabs/Characters/PlayerThirdPerson"));
    const int row = i / 6;
    const int column = i % 6;
    player.GetTransform().SetPosition({-3.0f + 1.2f * float(column), 0, 1.8f * float(row)});
    player.GetTransform().SetEulerAngles({0, 180, 0});
    world.Step();
    auto* skin = dynamic_cast<ISkinReward*>(skins[static_cast<size_t>(i)].get());
    ASSERT_NE(skin, nullptr);
    player.GetComponent<PlayerCharacter>()->SkinController()->SetSkin(skin->SkinInfo());
  }
  auto& cameraObject = world.GetWorld().CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({0, 2.6f, -4.6f});
  cameraObject.GetTransform().SetEulerAngles({18, 0, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetFieldOfView(50);
  camera.SetClipPlanes(0.3f, 100.0f);
  camera.SetMain(true);
  world.Step(20);
  EXPECT_TRUE(renderer.SaveScreenshot(std::string(folder) + "/skins.png", why)) << why;
  world.GetEngine().RemoveSystem(renderer);
  world.GetEngine().SetService<engine::Renderer>(nullptr);
}

}  // namespace
