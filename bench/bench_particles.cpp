// 2,000 live particles stepped once, as in a busy fight: blood, sparks and smoke
// with gravity, colour and size over lifetime. Target: 0.2 ms or less.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <memory>

#include "engine/particles/particles.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kParticles = 2000;
constexpr float kFrame = 1.0f / 60.0f;

engine::ParticleSettings Busy(engine::SimulationSpace space, int maxParticles) {
  engine::ParticleSettings s;
  s.looping = true;
  s.duration = 1.0f;
  s.maxParticles = maxParticles;
  s.startLifetime = {1e6f, 1e6f};  // nothing dies: the count holds for the whole run
  s.startSpeed = {1.0f, 4.0f};
  s.startSize = {0.05f, 0.2f};
  s.startColor = {{0.6f, 0.0f, 0.0f, 1.0f}, {0.9f, 0.1f, 0.1f, 1.0f}};
  s.rateOverTime = 0.0f;
  s.bursts = {{0.0f, maxParticles, 1, 0.01f}};
  s.shape.type = engine::EmitterShapeType::Sphere;
  s.shape.radius = 0.3f;
  s.gravityModifier = 1.0f;
  s.colorOverLifetime.colorKeys = {{{1, 1, 1}, 0.0f}, {{0.5f, 0.2f, 0.2f}, 1.0f}};
  s.colorOverLifetime.alphaKeys = {{1.0f, 0.0f}, {1.0f, 0.7f}, {0.0f, 1.0f}};
  s.sizeOverLifetime = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 1.0f, 0.3f);
  s.simulationSpace = space;
  return s;
}

// Four emitters of 500, half of them in local space (drawn through their transform).
void BM_ParticlesStepTwoThousand(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::ParticleWorld particles(engine.GetTime());
  engine.SetService<engine::ParticleWorld>(&particles);
  for (int i = 0; i < 4; ++i) {
    auto space = i % 2 == 0 ? engine::SimulationSpace::World : engine::SimulationSpace::Local;
    auto& emitter = engine.GetWorld().CreateObject("Fx").AddComponent<engine::ParticleSystem>();
    emitter.SetSettings(Busy(space, kParticles / 4));
    emitter.GetTransform().SetPosition(glm::vec3(static_cast<float>(i), 1.0f, 0.0f));
  }
  particles.Step(kFrame, kFrame);
  if (particles.ParticleCount() != kParticles) state.SkipWithError("the burst did not fill the pools");
  for (auto _ : state) particles.Step(kFrame, kFrame);
  if (particles.ParticleCount() != kParticles) state.SkipWithError("particles died during the run");
  state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_ParticlesStepTwoThousand)->Unit(benchmark::kMicrosecond);

// Steady churn: a looping emitter at 2,000 a second with one-second lives,
// so each step both retires and emits about 33 particles.
void BM_ParticlesStepChurn(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::ParticleWorld particles(engine.GetTime());
  engine.SetService<engine::ParticleWorld>(&particles);
  engine::ParticleSettings s = Busy(engine::SimulationSpace::World, kParticles);
  s.startLifetime = {0.9f, 1.0f};
  s.bursts.clear();
  s.rateOverTime = static_cast<float>(kParticles);
  auto& emitter = engine.GetWorld().CreateObject("Fx").AddComponent<engine::ParticleSystem>();
  emitter.SetSettings(s);
  for (int i = 0; i < 90; ++i) particles.Step(kFrame, kFrame);
  for (auto _ : state) particles.Step(kFrame, kFrame);
  state.counters["live"] = static_cast<double>(particles.ParticleCount());
}
BENCHMARK(BM_ParticlesStepChurn)->Unit(benchmark::kMicrosecond);

}  // namespace
