/*
 * Keeps the enabled animators in a list and ticks them in order, handing each both scaled and real
 * time. While that walk runs, additions go to a second list and removals only empty their slot, so
 * callbacks can change the membership without shifting the entries being indexed. The end of the
 * walk drops the empty slots and appends the newcomers.
 */
#include "engine/animation/animation_system.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/time/time.h"

namespace engine {

AnimationSystem::AnimationSystem(const Time& time) : time_(time) {}

AnimationSystem::~AnimationSystem() {
  if (Engine* engine = Engine::TryCurrent()) {
    // Another system may have been registered since, so the service is cleared only if it is still
    // this one.
    if (engine->GetService<AnimationSystem>() == this) engine->SetService<AnimationSystem>(nullptr);
    engine->RemoveSystem(*this);
  }
}

AnimationSystem* AnimationSystem::TryCurrent() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<AnimationSystem>() : nullptr;
}

void AnimationSystem::Animate(float scaledSeconds) { Update(scaledSeconds, time_.UnscaledDeltaTime()); }

void AnimationSystem::Update(float scaledSeconds, float realSeconds) {
  // A callback that calls Update again would tick animators inside their own walk.
  if (walking_) return;
  walking_ = true;
  // Indexing, not iterators: nothing is inserted into animators_ during the walk.
  for (size_t i = 0; i < animators_.size(); ++i) {
    if (Animator* animator = animators_[i].Get()) animator->Tick(scaledSeconds, realSeconds);
  }
  walking_ = false;
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  animators_.insert(animators_.end(), added_.begin(), added_.end());
  added_.clear();
}

void AnimationSystem::Add(Animator& animator) {
  const Ref<Animator> ref(animator);
  auto& list = walking_ ? added_ : animators_;
  // Both lists are searched, so adding twice, even during a walk, still gives one tick per frame.
  if (std::find(animators_.begin(), animators_.end(), ref) != animators_.end() ||
      std::find(added_.begin(), added_.end(), ref) != added_.end()) {
    return;
  }
  list.push_back(ref);
}

void AnimationSystem::Remove(Animator& animator) {
  const Ref<Animator> ref(animator);
  std::erase(added_, ref);
  auto it = std::find(animators_.begin(), animators_.end(), ref);
  if (it == animators_.end()) return;
  // During the walk the slot is only emptied; the list is compacted after it.
  if (walking_) it->Reset();
  else animators_.erase(it);
}

size_t AnimationSystem::Count() const {
  // Slots emptied during a walk are not counted, while animators waiting to join are.
  return std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& a) { return a.GetHandle(); }) +
         added_.size();
}

}  // namespace engine
