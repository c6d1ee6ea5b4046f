// A busy screen: 1,000 running tweens advanced once. Target: 0.1 ms or less.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include "engine/scene/scene.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kTweens = 1000;

// Endless yoyo loops so every tween is still running however long the benchmark lasts.
void BM_TweenUpdateThousand(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::TweenSystem tweens(engine.GetTime());
  // Registered before any tween starts, since the tween functions below are not handed a system.
  engine.SetService<engine::TweenSystem>(&tweens);

  // Sized once and never grown, because each tween's setter keeps a raw pointer to its element.
  std::vector<float> floats(kTweens / 2);
  for (int i = 0; i < kTweens / 2; ++i) {
    float* value = &floats[i];
    // Durations from 1.000 to 1.499 seconds spread the turning points over different frames.
    engine::TweenFromTo(0.0f, 1.0f, [value](float v) { *value = v; }, 1.0f + i * 0.001f)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  for (int i = 0; i < kTweens / 2; ++i) {
    engine::Transform& t = engine.GetWorld().CreateObject("Mover").GetTransform();
    engine::TweenMove(t, glm::vec3(i, 1, 2), 2.0f, engine::MoveSpace::Local)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  // Calls the tween system directly, so the rest of an engine frame is not timed.
  for (auto _ : state) tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
  benchmark::DoNotOptimize(floats.data());
  // The item count below assumes all 1,000 stayed active, so any other count fails the run.
  if (tweens.ActiveCount() != kTweens) state.SkipWithError("tweens ended during the run");
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_TweenUpdateThousand)->Unit(benchmark::kMicrosecond);

}  // namespace
