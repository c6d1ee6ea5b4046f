// A crowded level: 30 characters of 20 bones each, every one mid cross-fade
// between two looping clips, evaluated once. Target: 0.3 ms or less.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/animation.h"
#include "engine/scene/scene.h"

namespace {

constexpr int kCharacters = 30;
constexpr int kBones = 20;

// Five keys per curve: a bone swinging through a one-second cycle.
engine::AnimationCurve Swing(float amplitude, float phase) {
  std::vector<engine::Keyframe> keys;
  // Keys sit at 0, 0.25, 0.5, 0.75 and 1 s. Five alternating signs make the first and last values
  // equal, so the loop closes without a jump.
  for (int k = 0; k < 5; ++k) {
    const float t = k * 0.25f;
    // Only the parity of phase matters: 0 gives +, -, +, -, + and 1 gives the opposite signs, so
    // neighbouring bones swing against each other.
    keys.push_back({t, amplitude * ((k + static_cast<int>(phase)) % 2 == 0 ? 1.0f : -1.0f), 0.0f, 0.0f});
  }
  return engine::AnimationCurve(std::move(keys));
}

// Builds three rotation curves per path plus one position curve on the first, 61 for the 20 bones.
// paths must not be empty.
std::shared_ptr<engine::AnimationClip> Cycle(const std::string& name, const std::vector<std::string>& paths, float amplitude) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->SetResourcePath("Animation/" + name);
  for (size_t b = 0; b < paths.size(); ++b) {
    for (const char* axis : {"localEulerAngles.x", "localEulerAngles.y", "localEulerAngles.z"}) {
      clip->curves.push_back({paths[b], "", axis, Swing(amplitude, static_cast<float>(b))});
    }
  }
  clip->curves.push_back({paths[0], "", "localPosition.y", Swing(0.05f, 0)});
  return clip;
}

void BM_AnimatorsCrossFading(benchmark::State& state) {
  engine::Engine engine(std::make_unique<engine::SteppedClock>());
  engine::AnimationSystem system(engine.GetTime());
  // The system is registered as a service but not added to the engine's systems, so the benchmark
  // steps it by calling Update itself.
  engine.SetService<engine::AnimationSystem>(&system);

  // A spine of five bones with three limbs of five hanging from it.
  std::vector<std::string> paths;
  for (int b = 0; b < kBones; ++b) {
    const int limb = b / 5;
    // Bones 5, 10 and 15 start limbs under spine bones 0, 1 and 2; any other bone extends the
    // previous one. Bone 7 becomes Bone0/Bone5/Bone6/Bone7.
    const std::string parent = b % 5 == 0 ? (limb == 0 ? "" : paths[limb - 1] + "/") : paths.back() + "/";
    paths.push_back(parent + "Bone" + std::to_string(b));
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayer& base = controller->layers.emplace_back();
  base.states.resize(2);
  base.states[0].name = "Idle";
  base.states[0].clip = Cycle("Idle", paths, 10.0f);
  base.states[1].name = "Run";
  base.states[1].clip = Cycle("Run", paths, 40.0f);

  std::vector<engine::Animator*> animators;
  for (int c = 0; c < kCharacters; ++c) {
    engine::SceneObject& root = engine.GetWorld().CreateObject("Character");
    for (const std::string& path : paths) {
      const size_t slash = path.rfind('/');
      // Parents precede their children in paths, so the object looked up here has already been
      // created.
      engine::Transform* parent = slash == std::string::npos ? &root.GetTransform() : root.GetTransform().Find(path.substr(0, slash));
      engine.GetWorld().CreateObject(path.substr(slash == std::string::npos ? 0 : slash + 1), parent);
    }
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller);
    animators.push_back(&animator);
  }
  engine.Frame();                               // awakes and registers everything
  system.Update(1.0f / 60.0f, 1.0f / 60.0f);    // binds, enters Idle
  // At a sixtieth per update, a fade this long outlasts the run, keeping both clips blending in
  // every timed iteration.
  for (engine::Animator* a : animators) a->CrossFade("Run", 1.0e6f);
  system.Update(1.0f / 60.0f, 1.0f / 60.0f);    // the fades start

  for (auto _ : state) system.Update(1.0f / 60.0f, 1.0f / 60.0f);
  for (engine::Animator* a : animators) {
    if (!a->IsInTransition()) state.SkipWithError("a cross-fade ended during the run");
  }
  // Counts characters, so the reported rate is animators evaluated per second.
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_AnimatorsCrossFading)->Unit(benchmark::kMicrosecond);

}  // namespace
