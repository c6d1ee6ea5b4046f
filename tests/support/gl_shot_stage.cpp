/*
 * Swaps a TestWorld's renderer for one that draws into a hidden window. The constructor either
 * finishes the swap with skip_ empty, or stops early with the reason in skip_ and the world
 * untouched. Save uses renderer_ unchecked, so callers must look at Skip() first. The world has to
 * outlive the stage, whose destructor reaches back into it.
 */
#include "support/gl_shot_stage.h"

#include <cstdlib>

#include "engine/render/mesh_renderer.h"
#include "engine/render/null_renderer.h"
#include "engine/ui/ui_system.h"

namespace testing_support {

GlShotStage::GlShotStage(TestWorld& world, glm::ivec2 size, bool withUi) : world_(world) {
  const char* folder = std::getenv("CUTLINE_RENDER_SHOTS");
  folder_ = folder ? folder : "";
  if (folder_.empty()) {
    skip_ = "CUTLINE_RENDER_SHOTS is not set";
    return;
  }
  // Create gets skip_ to hold its reason; without a window renderer_ stays null as well.
  window_ = engine::GlWindow::Create({.title = "shot", .size = size, .visible = false}, skip_);
  if (!window_) return;
  skip_.clear();
  renderer_ = std::make_unique<engine::GlRenderer>(
      *window_, engine::GlRendererOptions{.shaderFolder = TestWorld::AssetsDir() + "/Shaders", .samples = 4});
  world_.GetInput().SetWindowSize(size);
  world_.GetEngine().RemoveSystem(world_.GetRenderer());
  world_.GetEngine().AddSystem(*renderer_);
  world_.GetEngine().SetService<engine::Renderer>(renderer_.get());
  if (withUi) {
    ui_ = std::make_unique<engine::GlUiRenderer>();
    // The interface stops being a system of the engine and is drawn by the overlay instead, over
    // the scene.
    world_.GetEngine().RemoveSystem(world_.GetUi());
    world_.GetUi().SetBackend(ui_.get());
    renderer_->SetOverlay([this] { world_.GetUi().Draw(); });
  }
}

GlShotStage::~GlShotStage() {
  // A stage that was skipped has swapped nothing, so there is nothing to undo.
  if (!renderer_) return;
  // The engine must let go of both renderers here, while they still exist. The members are then
  // destroyed in reverse order, so the window outlasts the renderers that draw with it.
  world_.GetEngine().RemoveSystem(*renderer_);
  world_.GetEngine().SetService<engine::Renderer>(nullptr);
  if (ui_) world_.GetUi().SetBackend(nullptr);
}

void GlShotStage::AddFloorAndSun(glm::vec2 size) {
  engine::SceneObject& floor = world_.GetWorld().CreateObject("Floor");
  auto& draw = floor.AddComponent<engine::MeshRenderer>();
  draw.SetMesh(engine::CreatePlaneMesh(size));
  draw.SetMaterial(engine::Material::Lit({0.93f, 0.90f, 0.84f, 1}));
  engine::SceneObject& sun = world_.GetWorld().CreateObject("Sun");
  sun.GetTransform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<engine::Light>();
}

engine::Camera& GlShotStage::AddCamera(glm::vec3 at, glm::vec3 eulerDegrees, float fieldOfView) {
  engine::SceneObject& object = world_.GetWorld().CreateObject("Camera");
  object.GetTransform().SetPosition(at);
  object.GetTransform().SetEulerAngles(eulerDegrees);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.SetFieldOfView(fieldOfView);
  camera.SetClipPlanes(0.3f, 100.0f);
  camera.SetMain(true);
  return camera;
}

bool GlShotStage::Save(const std::string& name, std::string& why) {
  return renderer_->SaveScreenshot(folder_ + "/" + name, why);
}

}  // namespace testing_support
