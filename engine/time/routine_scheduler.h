#pragma once
// Owns every running routine and resumes them at their frame phase. Routines
// belong to a component: when it is deactivated or destroyed they are dropped.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"

namespace engine {

class Time;

class RoutineScheduler final : public ComponentLifecycleListener {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler() override;

  // Runs the first segment now; the handle stays valid to test or stop it.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t RunningCount() const;

  void ResumeFrameWaits();  // next-frame, seconds, real seconds, conditions
  void ResumeEndOfFrame();

  void OnComponentDeactivated(Component& component) override { StopAll(component); }
  void OnComponentDestroyed(Component& component) override { StopAll(component); }

 private:
  struct Entry {
    uint64_t id = 0;
    Handle owner;
    Routine::Handle root;
    RoutineWait wait;
    bool running = false;
    bool finished = false;
  };

  void UpdateClock() const;
  bool IsDue(const Entry& entry, bool endOfFrame) const;
  void ResumeDue(bool endOfFrame);
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 0;
  int resumeDepth_ = 0;
};

}  // namespace engine
