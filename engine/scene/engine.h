#pragma once
// The Engine: one World, its Time and routines, the shared random generator, and
// the services (systems) that hook into the frame. The host owns the loop and
// calls Frame() once per frame; Frame() never blocks or sleeps.
//
// Frame order: input -> fixed steps (FixedUpdate, physics, contacts) -> Update
// (pending Starts first) -> routines -> animation -> LateUpdate -> tweens ->
// drawing -> end-of-frame routines -> pending destruction.
//
// One Engine is current at a time (Engine::Current()); game singletons and
// Component helpers reach the world through it.
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "engine/time/clock.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"

namespace engine {

// A service that takes part in the frame. Every step is optional.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void ProcessInput() {}
  virtual void FixedStep(float /*seconds*/) {}  // after FixedUpdate: physics and contacts
  virtual void Animate(float /*seconds*/) {}
  virtual void UpdateTweens() {}
  virtual void Draw() {}
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<Clock> clock, uint64_t seed = 0x5eed);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent() { return current_; }

  World& GetWorld() { return *world_; }
  Time& GetTime() { return time_; }
  Clock& GetClock() { return *clock_; }
  RoutineScheduler& GetRoutines() { return routines_; }
  Random& GetRandom() { return Random::Shared(); }

  // Systems are not owned; they must outlive their registration.
  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(EngineSystem& system);

  void Frame();

  // The application went to the background (true) or came back (false).
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }

  // Raised when the engine goes down, before the world is destroyed.
  Event<> OnShutdown;

 private:
  static Engine* current_;
  std::unique_ptr<Clock> clock_;
  Time time_;
  RoutineScheduler routines_;
  std::unique_ptr<World> world_;
  std::vector<EngineSystem*> systems_;
  bool paused_ = false;
};

}  // namespace engine
