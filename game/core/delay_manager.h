#pragma once
// Delayed calls, each a routine on the manager's component; the handle cancels it.
// A delay may name an owner: once that object is destroyed the callback is
// skipped, so a component that dies before its delay falls due is never called.
// A missing callback is allowed and calls nothing.
#include <functional>

#include "core/scene_singleton.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

class DelayManager : public SceneSingleton<DelayManager> {
  ENGINE_TYPE(DelayManager)

 public:
  using Callback = std::function<void()>;

  engine::RoutineHandle ExecuteInOneFrame(Callback callback, const engine::Object* owner = nullptr);
  // After the current frame has been drawn.
  engine::RoutineHandle ExecuteInEndOnFrame(Callback callback, const engine::Object* owner = nullptr);
  // Seconds of scaled time: a time scale of 0 holds it back.
  engine::RoutineHandle ExecuteInTime(float timeDelay, Callback callback, const engine::Object* owner = nullptr);
  // 0 frames or fewer runs the callback inside this call.
  engine::RoutineHandle ExecuteInNFrames(int framesCount, Callback callback, const engine::Object* owner = nullptr);
  // Seconds of real time, whatever the time scale.
  engine::RoutineHandle ExecuteInTimeUnscaled(float timeDelay, Callback callback,
                                              const engine::Object* owner = nullptr);
  // An empty handle, or one that already ran, is ignored.
  void StopExecuter(engine::RoutineHandle handle);
  void ExecuteRoutine(engine::Routine routine);
};
