/*
 * Turns the live world into a RenderFrame once per drawing phase and hands it to the back-end.
 * Draw snapshots the settings and the light, gathers cameras and drawables, then has BuildPass
 * cull and sort the draws for each camera and CountStats add up the totals. Particle quads queue
 * up in quads_ between frames and are dropped once Render returns. The frame and its passes are
 * members reused from frame to frame, so everything in them has to be reset before it is filled.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/pass_builder.h"
#include "engine/scene/scene.h"

namespace engine {

Renderer* Renderer::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<Renderer>() : nullptr;
}

void Renderer::SubmitQuads(std::span<const ParticleQuad> quads, std::shared_ptr<Material> material) {
  if (quads.empty() || !material) return;
  // The start index is taken before the quads are appended below. Batches hold an index and a
  // count, not a pointer, because quads_ may reallocate as later batches arrive.
  QuadBatch batch{std::move(material), quads_.size(), quads.size(), {}};
  for (const ParticleQuad& q : quads) {
    batch.bounds.Add(q.position - q.size);
    batch.bounds.Add(q.position + q.size);
  }
  quads_.insert(quads_.end(), quads.begin(), quads.end());
  quadBatches_.push_back(std::move(batch));
}

void Renderer::Draw() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return;
  World& world = engine->GetWorld();

  frame_.windowSize = WindowSize();
  frame_.settings = settings_;
  frame_.stats = {};
  frame_.light = {};
  if (const Light* light = Light::Active()) {
    frame_.light.present = true;
    // Forward is the way the light shines, so it is negated to point from a surface back to the
    // light.
    frame_.light.towardsLight = -glm::normalize(light->GetTransform().Forward());
    frame_.light.colour = light->Colour() * light->Intensity();
  }

  cameras_.clear();
  InstanceList<Camera>::ForEachLive(world, [this](Camera& camera) { cameras_.push_back(&camera); });
  // Stable, so cameras of equal depth keep the order the instance list gave them.
  std::stable_sort(cameras_.begin(), cameras_.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
  drawables_.clear();
  InstanceList<Drawable>::ForEachLive(world, [this](Drawable& drawable) { drawables_.push_back(&drawable); });

  frame_.passCount = cameras_.size();
  // The vector only grows: spare passes keep their buffers for when more cameras return, and
  // passCount tells which entries are valid.
  if (frame_.passes.size() < cameras_.size()) frame_.passes.resize(cameras_.size());
  for (size_t i = 0; i < cameras_.size(); ++i) {
    BuildPass(*cameras_[i], frame_.passes[i]);
    CountStats(frame_.passes[i]);
  }
  frame_.stats.cameras = static_cast<int>(cameras_.size());

  Render(frame_);
  quads_.clear();
  quadBatches_.clear();
}

void Renderer::BuildPass(Camera& camera, CameraPass& pass) {
  camera.SetTargetSize(frame_.windowSize);
  pass.camera = &camera;
  pass.view = camera.ViewMatrix();
  pass.projection = camera.ProjectionMatrix();
  pass.eye = camera.GetTransform().Position();
  pass.pixelRect = camera.PixelRect();
  // Clearing a vector keeps its capacity, so a steady scene soon stops allocating here.
  pass.opaque.clear();
  pass.shadows.clear();
  pass.transparent.clear();
  pass.bones.clear();
  pass.vertices.clear();
  pass.culled = 0;

  const Frustum frustum = Frustum::FromMatrix(pass.projection * pass.view);
  const LayerMask mask = camera.CullingMask();
  PassBuilder& builder = builder_;
  builder.Begin(pass);
  for (const Drawable* drawable : drawables_) {
    // Drawables on layers the camera ignores are skipped before the view test and do not count as
    // culled.
    if ((mask & Layers::Bit(drawable->GetSceneObject().Layer())) == 0) continue;
    if (!drawable->AddDrawsIfVisible(builder, frustum)) ++pass.culled;
  }
  for (const QuadBatch& batch : quadBatches_) {
    if (!frustum.Intersects(batch.bounds)) {
      ++pass.culled;
      continue;
    }
    builder.AddQuads(std::span<const ParticleQuad>(quads_).subspan(batch.first, batch.count), *batch.material);
  }
  // Sorting waits until both drawables and quads are in, since they share the pass's queues.
  builder.Sort();
}

void Renderer::CountStats(const CameraPass& pass) {
  FrameStats& stats = frame_.stats;
  const int items = static_cast<int>(pass.opaque.size() + pass.shadows.size() + pass.transparent.size());
  stats.visible += items;
  stats.culled += pass.culled;
  stats.drawCalls += items + 1;  // and the sky
  const DrawItem* last = nullptr;
  for (const auto* queue : {&pass.opaque, &pass.shadows, &pass.transparent}) {
    // Shader and material changes are counted across queue boundaries through last, but a batch
    // cannot span two queues, so previous starts afresh in each. Three unskinned opaque draws of
    // one mesh in one material make 1 batch, yet add 4 to drawCalls with the sky.
    const DrawItem* previous = nullptr;  // within this queue
    for (const DrawItem& item : *queue) {
      if (last && last->material->ShaderKey() != item.material->ShaderKey()) ++stats.shaderChanges;
      if (last && last->material != item.material) ++stats.materialChanges;
      // The back-end's rule for one instanced call; each dynamic draw is a call of its own.
      const bool joins = previous && item.mesh && previous->mesh == item.mesh && item.boneCount == 0 &&
                         previous->boneCount == 0 && previous->material->SharesDrawState(*item.material);
      if (item.mesh && !joins) ++stats.batches;
      last = previous = &item;
    }
  }
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& why) {
  Image image;
  if (!ReadPixels(image)) {
    // ReadPixels fails for two reasons; DrawsPixels tells them apart for the message.
    why = DrawsPixels() ? "no frame has been drawn yet" : "the null renderer draws no pixels";
    return false;
  }
  return WritePng(path, image, why);
}

}  // namespace engine
