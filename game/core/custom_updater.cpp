/*
 * Calls CustomUpdate on registered objects every frame, from one list with the scaled frame time
 * and from another with measured real time. Registering and unregistering only queue a change;
 * ApplyPending carries the queue out at the end of the frame, so neither list is resized while it
 * is being walked. Forget works at once by blanking entries, which are skipped until the next
 * flush erases them.
 */
#include "core/custom_updater.h"

#include <algorithm>

#include "core/delay_manager.h"
#include "engine/scene/engine.h"

ENGINE_DEFINE_TYPE(CustomUpdater, engine::Component)

namespace {

double RealNow() { return engine::Engine::Current().GetTime().RealtimeSinceStartup(); }

}  // namespace

void CustomUpdater::Register(ICustomUpdate* obj) { Schedule(Change::Add, false, obj); }
void CustomUpdater::Unregister(ICustomUpdate* obj) { Schedule(Change::Remove, false, obj); }
void CustomUpdater::RegisterUnscaled(ICustomUpdate* obj) { Schedule(Change::Add, true, obj); }
void CustomUpdater::UnregisterUnscaled(ICustomUpdate* obj) { Schedule(Change::Remove, true, obj); }

void CustomUpdater::Schedule(Change change, bool unscaled, ICustomUpdate* obj) {
  if (obj == nullptr) return;
  Entry entry{obj, {}};
  // Only an engine object gets a handle that reveals its destruction. Any other object must call
  // Forget before it dies, or its pointer would be called after its end.
  if (const auto* object = dynamic_cast<const engine::Object*>(obj)) entry.handle = object->GetHandle();
  _pending.push_back({change, unscaled, entry});
  // One flush per frame serves all changes queued before it runs.
  if (_flushScheduled) return;
  _flushScheduled = true;
  DelayManager::Instance().ExecuteInEndOnFrame([this] { ApplyPending(); }, this);
}

void CustomUpdater::Forget(const ICustomUpdate* obj) {
  // A queued add must go as well, or the flush would put the dead pointer into a list.
  std::erase_if(_pending, [obj](const PendingChange& p) { return p.entry.obj == obj; });
  for (auto* list : {&customUpdateObjects, &customUnscaledUpdateObjects}) {
    for (Entry& entry : *list) {
      if (entry.obj == obj) entry.obj = nullptr;
    }
  }
}

void CustomUpdater::ApplyPending() {
  _flushScheduled = false;
  const std::vector<PendingChange> changes = std::move(_pending);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly.
  _pending.clear();
  for (auto* list : {&customUpdateObjects, &customUnscaledUpdateObjects}) {
    std::erase_if(*list, [](const Entry& e) { return e.obj == nullptr; });
  }
  // Applied in the order queued: add then remove leaves nothing, remove then add leaves one entry.
  // Adding twice makes two entries and two calls a frame, and one remove takes out only the first.
  for (const PendingChange& p : changes) {
    std::vector<Entry>& list = p.unscaled ? customUnscaledUpdateObjects : customUpdateObjects;
    if (p.change == Change::Add) {
      list.push_back(p.entry);
    } else {
      auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.obj == p.entry.obj; });
      if (it != list.end()) list.erase(it);
    }
  }
}

void CustomUpdater::Call(Entry& entry, float deltaTime) {
  if (entry.obj == nullptr) return;
  // Tests the handle without touching the object, since the pointer may already dangle.
  if (entry.handle && !engine::Object::IsAlive(entry.handle)) {
    entry.obj = nullptr;
    return;
  }
  entry.obj->CustomUpdate(deltaTime);
}

void CustomUpdater::OnEnable() {
  // The engine ends the loop when this component is switched off or destroyed.
  StartRoutine(UnscaledLoop());
}

void CustomUpdater::Update() {
  const float deltaTime = engine::Engine::Current().GetTime().DeltaTime();
  // By index: a call may forget entries (which only blanks them) but never resizes the list.
  for (size_t i = 0; i < customUpdateObjects.size(); ++i) Call(customUpdateObjects[i], deltaTime);
}

engine::Routine CustomUpdater::UnscaledLoop() {
  // Set before the first wait, so the first pass measures one frame and not the time since
  // startup.
  lastUpdateTime = RealNow();
  co_await engine::NextFrame{};
  for (;;) {
    for (size_t i = 0; i < customUnscaledUpdateObjects.size(); ++i) {
      // The clock is read for each call, so a later entry's delta includes the time spent in
      // earlier ones: if 16 ms have passed and the first call takes 2 ms, the second gets 18.
      // Subtracting in double before the cast keeps small deltas exact after a long run.
      Call(customUnscaledUpdateObjects[i], static_cast<float>(RealNow() - lastUpdateTime));
    }
    lastUpdateTime = RealNow();
    co_await engine::NextFrame{};
  }
}
