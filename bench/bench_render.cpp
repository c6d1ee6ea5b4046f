// One frame's CPU side with 500 visible objects: finding, culling, sorting and
// issuing the draws. Target: 1 ms or less with the GL back-end. The GL cases need a
// display (run under xvfb-run); the null case is the front end alone.
//
// With a software driver (llvmpipe) the driver shades every vertex and bins every
// triangle on the calling thread, so BM_RenderFrameGl counts that too. The
// submission case draws the same objects, batches and state changes with
// one-triangle meshes and no multisampling: the renderer's own CPU time plus the
// driver's per-call cost, without the per-vertex and resolve work a GPU would do.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl/gl_renderer.h"
#include "engine/render/gl/gl_window.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kVisible = 500;
constexpr int kOffscreen = 100;  // behind the camera, to be culled

enum class Shapes { Primitives, OneTriangle };

std::shared_ptr<engine::Mesh> OneTriangle() {
  engine::Mesh::Data data;
  data.positions = {{-0.5f, 0, 0}, {0.5f, 0, 0}, {0, 1, 0}};
  data.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
  data.indices = {0, 2, 1};
  return std::make_shared<engine::Mesh>("Triangle", std::move(data));
}

void BuildCrowd(engine::World& world, Shapes shapes) {
  auto& cameraObject = world.CreateObject("Camera");
  cameraObject.GetTransform().SetPosition({0, 14, -12});
  cameraObject.GetTransform().SetEulerAngles({40, 0, 0});
  cameraObject.AddComponent<engine::Camera>().SetClipPlanes(0.3f, 200.0f);
  world.CreateObject("Sun").AddComponent<engine::Light>();

  std::vector<std::shared_ptr<engine::Mesh>> meshes;
  if (shapes == Shapes::Primitives) {
    meshes = {engine::CreateBoxMesh(), engine::CreateSphereMesh(0.5f, 10, 7), engine::CreateCapsuleMesh(0.3f, 1.2f, 8),
              engine::CreateCylinderMesh(), engine::CreateConeMesh()};
  } else {
    for (int i = 0; i < 5; ++i) meshes.push_back(OneTriangle());
  }
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int i = 0; i < 8; ++i) materials.push_back(engine::Material::Lit({0.1f * float(i), 0.5f, 0.8f, 1}));
  materials.push_back(engine::Material::Unlit({1, 1, 1, 1}));
  materials.push_back(engine::Material::Transparent({0.3f, 1, 0.4f, 0.4f}));
  for (int i = 0; i < kVisible + kOffscreen; ++i) {
    auto& object = world.CreateObject("Thing " + std::to_string(i));
    const bool visible = i < kVisible;
    // A 20 x 25 grid on the ground, all of it in view.
    const float x = (float(i % 20) - 9.5f) * 0.5f, z = float((i / 20) % 25) * 0.8f + 2.0f;
    object.GetTransform().SetPosition(visible ? glm::vec3(x, 0.5f, z) : glm::vec3(x, 0.5f, -40.0f - z));
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(meshes[i % 5]);
    renderer.SetMaterial(materials[size_t(i / 5) % materials.size()]);  // every mesh with every material
  }
}

void RenderFrame(benchmark::State& state, engine::Renderer& renderer, engine::GlRenderer* gl) {
  renderer.Draw();  // uploads meshes and builds programs outside the timing
  if (gl) gl->Finish();
  for (auto _ : state) {
    renderer.Draw();
    state.PauseTiming();
    // The GPU's share (llvmpipe rasterises on other threads) stays out of the figure.
    if (gl) gl->Finish();
    state.ResumeTiming();
  }
  state.counters["visible"] = renderer.LastFrameStats().visible;
  state.counters["culled"] = renderer.LastFrameStats().culled;
  state.counters["materialChanges"] = renderer.LastFrameStats().materialChanges;
  state.counters["batches"] = renderer.LastFrameStats().batches;
  double vertices = 0;
  for (const engine::DrawItem& item : renderer.LastFrame().passes[0].opaque) {
    if (item.mesh) vertices += static_cast<double>(item.mesh->GetData().indices.size());
  }
  state.counters["vertices"] = vertices;
}

void BM_RenderFrameNull(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::NullRenderer renderer;
  BuildCrowd(engine.GetWorld(), Shapes::Primitives);
  RenderFrame(state, renderer, nullptr);
}
BENCHMARK(BM_RenderFrameNull)->Unit(benchmark::kMicrosecond);

void RenderFrameGl(benchmark::State& state, Shapes shapes, int samples) {
  std::string why;
  auto window = engine::GlWindow::Create({.title = "bench", .size = {720, 1280}, .visible = false}, why);
  if (!window) {
    state.SkipWithError(("no GL context: " + why).c_str());
    return;
  }
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::GlRenderer renderer(*window, {.shaderFolder = std::string(CUTLINE_BENCH_ASSETS) + "/Shaders", .samples = samples});
  BuildCrowd(engine.GetWorld(), shapes);
  RenderFrame(state, renderer, &renderer);
}

void BM_RenderFrameGl(benchmark::State& state) { RenderFrameGl(state, Shapes::Primitives, 4); }
BENCHMARK(BM_RenderFrameGl)->Unit(benchmark::kMicrosecond);

void BM_RenderFrameGlSubmission(benchmark::State& state) { RenderFrameGl(state, Shapes::OneTriangle, 1); }
BENCHMARK(BM_RenderFrameGlSubmission)->Unit(benchmark::kMicrosecond);

}  // namespace
