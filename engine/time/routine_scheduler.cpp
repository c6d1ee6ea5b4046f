/*
 * Keeps a list of started coroutines and resumes each one when its wait is due. Start runs the
 * first segment at once; after that, two passes per frame test the wait each routine left in its
 * entry and resume from the innermost nested routine. Routine code may start or stop routines
 * while the list is being walked, so finished entries are only marked then, and erased once no
 * resume is under way.
 */
#include "engine/time/routine_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/time/time.h"

namespace engine {

// Declared here because routine.h offers only the read side; waits measure from the clock set
// through this.
void SetRoutineClock(const RoutineClock& clock);

RoutineScheduler::~RoutineScheduler() {
  for (auto& entry : entries_) {
    if (entry->root) entry->root.destroy();
  }
}

void RoutineScheduler::UpdateClock() const {
  SetRoutineClock({time_.FrameCount(), time_.TimeSinceStart(), time_.RealtimeSinceStartup()});
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  // An inactive object's routines would be stopped at once; refuse loudly instead.
  // The routine's frame goes with `routine`: nothing was listed, so a pass that
  // is walking the list (this may be called from inside one) is left alone.
  if (!owner.GetSceneObject().ActiveInHierarchy()) {
    LogWarning("Routine not started: object " + owner.Name() + " is inactive");
    return {};
  }
  // Takes the frame away from `routine`, whose destructor would otherwise destroy it when Start
  // returns.
  Routine::Handle root = routine.Release();
  if (!root) return {};
  // Each entry has its own allocation, so its address survives growth of the list; the coroutine's
  // promise keeps a pointer to the wait inside it.
  auto entry = std::make_unique<Entry>();
  entry->id = ++nextId_;
  entry->owner = owner.GetHandle();
  entry->root = root;
  root.promise().wait = &entry->wait;
  entry->wait.current = root;
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  // Refreshed before the first segment so that a Seconds wait made there counts from the present
  // time.
  UpdateClock();
  // Copied now because Compact may free the entry if the routine ends in its first segment.
  const RoutineHandle handle{ref.id};
  Resume(ref);
  if (resumeDepth_ == 0) Compact();
  return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  ++resumeDepth_;
  entry.wait.kind = WaitKind::None;
  // One call can cross several nested routines: when a child ends, control passes straight to the
  // routine awaiting it, and wait.current follows.
  entry.wait.current.resume();
  --resumeDepth_;
  entry.running = false;
  if (entry.root.done()) {
    // A nested routine's exception is rethrown in the one awaiting it, so an uncaught one ends up
    // here in the root.
    if (entry.root.promise().error) {
      try {
        std::rethrow_exception(entry.root.promise().error);
      } catch (const std::exception& e) {
        LogError(std::string("Routine ended by an exception: ") + e.what());
      } catch (...) {
        LogError("Routine ended by an exception");
      }
    }
    Finish(entry);
  } else if (entry.finished) {
    Finish(entry);  // stopped while it ran: destroy now that it is suspended
  }
}

void RoutineScheduler::Finish(Entry& entry) {
  entry.finished = true;
  // A routine that stops itself is still executing, and its frame must not be destroyed under it;
  // Resume calls Finish again once it has suspended.
  if (entry.running || !entry.root) return;
  // Nested routines go too, as each is owned by a Routine object held in the awaiting frame.
  entry.root.destroy();
  entry.root = {};
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& entry : entries_) {
    if (entry->id == handle.id && !entry->finished) {
      Finish(*entry);
      break;
    }
  }
  if (resumeDepth_ == 0) Compact();
}

void RoutineScheduler::StopAll(const Component& owner) {
  const Handle handle = owner.GetHandle();
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.owner == handle && !entry.finished) Finish(entry);
  }
  if (resumeDepth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->finished; });
}

size_t RoutineScheduler::RunningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->finished; }));
}

bool RoutineScheduler::IsDue(const Entry& entry, bool endOfFrame) const {
  if (entry.finished || entry.running) return false;
  const RoutineWait& wait = entry.wait;
  const RoutineClock& clock = CurrentRoutineClock();
  // A NextFrame wait made in frame 10 stores 10 and is due from frame 11; EndOfFrame stores 9, so
  // it can still resume at the end of frame 10.
  if (clock.frame <= wait.afterFrame) return false;
  switch (wait.kind) {
    case WaitKind::EndOfFrame: return endOfFrame;
    case WaitKind::NextFrame: return !endOfFrame;
    // The small tolerance keeps rounding in the summed time from delaying a wait by a whole frame.
    case WaitKind::Seconds: return !endOfFrame && clock.time + 1e-9 >= wait.due;
    case WaitKind::RealSeconds: return !endOfFrame && clock.realtime + 1e-9 >= wait.due;
    // An empty condition counts as met.
    case WaitKind::Until: return !endOfFrame && (!wait.condition || wait.condition());
    case WaitKind::None: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFrameWaits() { ResumeDue(false); }

void RoutineScheduler::ResumeEndOfFrame() { ResumeDue(true); }

void RoutineScheduler::ResumeDue(bool endOfFrame) {
  UpdateClock();
  // Holding the depth above zero puts off compaction by Start and Stop, so indices below `count`
  // stay valid during the walk.
  ++resumeDepth_;
  const size_t count = entries_.size();  // routines started now wait for the next pass
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!IsDue(entry, endOfFrame)) continue;
    if (!Object::IsAlive(entry.owner)) {
      Finish(entry);
      continue;
    }
    Resume(entry);
  }
  --resumeDepth_;
  Compact();
}

void RoutineScheduler::Compact() {
  for (auto& entry : entries_) {
    // Erasing an entry doesn't free its coroutine, since root is a plain handle, so a frame still
    // held is destroyed first.
    if (entry->finished && entry->root && !entry->running) {
      entry->root.destroy();
      entry->root = {};
    }
  }
  std::erase_if(entries_, [](const auto& e) { return e->finished && !e->running; });
}

}  // namespace engine
