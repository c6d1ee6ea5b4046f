#include "engine/scene/engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(std::unique_ptr<Clock> clock, uint64_t seed)
    : clock_(std::move(clock)), routines_(time_), world_(std::make_unique<World>(time_)) {
  if (current_) LogError("A second Engine was made while one is current; the new one takes over");
  current_ = this;
  Random::Shared().SetSeed(seed);
  world_->SetLifecycleListener(&routines_);
}

Engine::~Engine() {
  OnShutdown.Invoke();
  // While the world dies, OnDestroy steps still reach it through Current().
  world_->TearDown();
  world_.reset();
  OnWorldDestroyed.Invoke();
  if (current_ == this) current_ = nullptr;
}

Engine& Engine::Current() {
  if (!current_) {
    LogError("No engine is running");
    std::abort();
  }
  return *current_;
}

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

template <class Step>
void Engine::ForEachSystem(Step step) {
  // A step may add or remove systems (and a removed one may already be gone):
  // walk a copy, checking each is still registered before calling it.
  const std::vector<EngineSystem*> systems = systems_;
  for (EngineSystem* s : systems) {
    if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) step(*s);
  }
}

void Engine::Frame() {
  clock_->BeginFrame();
  time_.BeginFrame(clock_->Now());

  ForEachSystem([](EngineSystem& s) { s.ProcessInput(); });
  while (time_.TakeFixedStep()) {
    world_->FixedUpdate();
    ForEachSystem([&](EngineSystem& s) { s.FixedStep(time_.FixedDeltaTime()); });
  }
  time_.EndFixedSteps();
  world_->Update();
  routines_.ResumeFrameWaits();
  ForEachSystem([&](EngineSystem& s) { s.Animate(time_.DeltaTime()); });
  world_->LateUpdate();
  ForEachSystem([](EngineSystem& s) { s.UpdateTweens(); });
  ForEachSystem([](EngineSystem& s) { s.Draw(); });
  routines_.ResumeEndOfFrame();
  world_->FlushDestroyed();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->ApplicationPause(paused);
}

}  // namespace engine
