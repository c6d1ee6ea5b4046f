#pragma once
// Calls registered objects every frame: one group with scaled frame time (in
// Update), one with real time (a routine, so it runs at any time scale).
//  - Register/Unregister take effect at the end of the frame, in call order, so a
//    list never changes under a walk; registering twice means two calls a frame.
//  - A registered component that is destroyed is skipped and dropped; any other
//    object must leave through Forget before it dies (TimerBase does).
#include <vector>

#include "core/i_custom_update.h"
#include "core/scene_singleton.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

class CustomUpdater : public SceneSingleton<CustomUpdater> {
  ENGINE_TYPE(CustomUpdater)

 public:
  void Register(ICustomUpdate* obj);
  void Unregister(ICustomUpdate* obj);
  void RegisterUnscaled(ICustomUpdate* obj);
  void UnregisterUnscaled(ICustomUpdate* obj);
  // Drops every entry of the object now, pending registrations included.
  void Forget(const ICustomUpdate* obj);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  struct Entry {
    ICustomUpdate* obj = nullptr;  // null once forgotten; swept at the end of the frame
    engine::Handle handle;         // set when the object is an engine Object
  };
  enum class Change { Add, Remove };
  struct PendingChange {
    Change change;
    bool unscaled;
    Entry entry;
  };

  void Schedule(Change change, bool unscaled, ICustomUpdate* obj);
  void ApplyPending();
  static void Call(Entry& entry, float deltaTime);
  engine::Routine UnscaledLoop();

  std::vector<Entry> customUpdateObjects;
  std::vector<Entry> customUnscaledUpdateObjects;
  std::vector<PendingChange> _pending;
  bool _flushScheduled = false;
  double lastUpdateTime = 0.0;  // seconds since start, real time
};
