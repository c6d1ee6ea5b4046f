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
#include <typeindex>
#include <unordered_map>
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

  // Services the host or a test fixture sets up (resources, saves, back-ends),
  // found by type. Not owned; null when none was set.
  template <class T>
  void SetService(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Systems are not owned; they must outlive their registration. One removed
  // during a frame gets no further calls; one added joins at the next phase.
  void AddSystem(EngineSystem& system) { systems_.push_back(&system); }
  void RemoveSystem(EngineSystem& system);

  void Frame();

  // The application went to the background (true) or came back (false).
  void SetApplicationPaused(bool paused);
  bool ApplicationPaused() const { return paused_; }

  // Raised when the engine goes down, before the world is destroyed.
  Event<> OnShutdown;
  // Raised after the world is destroyed, while this is still the current engine:
  // for what the world's last OnDestroy steps may have brought up.
  Event<> OnWorldDestroyed;

 private:
  template <class Step>
  void ForEachSystem(Step step);

  static Engine* current_;
  std::unique_ptr<Clock> clock_;
  Time time_;
  RoutineScheduler routines_;
  std::unique_ptr<World> world_;
  std::vector<EngineSystem*> systems_;
  std::unordered_map<std::type_index, void*> services_;
  bool paused_ = false;
};

}  // namespace engine
