/*
 * Keeps a list of enabled emitters and moves each one on by either scaled or real elapsed time.
 * UpdateTweens works out both deltas and hands them to Step, which picks one per emitter from its
 * settings. Add and Remove change the list and the emitter's world_ pointer together, so an
 * emitter sits in one world's list at a time.
 */
#include "engine/particles/particle_world.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/time/time.h"

namespace engine {
namespace {

// NaN, infinite and negative deltas become 0, so a bad clock reading gives a step of no time.
float SafeDelta(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

}  // namespace

ParticleWorld::ParticleWorld(const Time& time) : time_(time) {}

ParticleWorld::~ParticleWorld() {
  // The list does not own the emitters, so one that outlives the world must not keep a dangling
  // pointer to it.
  for (ParticleSystem* emitter : emitters_) emitter->world_ = nullptr;
  if (Engine* engine = Engine::TryCurrent()) {
    // Cleared only while the slot still holds this world, so another one registered since then
    // stays in place.
    if (engine->GetService<ParticleWorld>() == this) engine->SetService<ParticleWorld>(nullptr);
    engine->RemoveSystem(*this);
  }
}

ParticleWorld* ParticleWorld::Current() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->GetService<ParticleWorld>() : nullptr;
}

void ParticleWorld::UpdateTweens() {
  // Slow motion shrinks the maximum frame delta too, so the clamped unscaled
  // delta would hold real-time effects back; the clock does not.
  const double now = time_.RealtimeSinceStartup();
  // lastRealtime_ starts at -1, so the first call has no earlier reading and takes the unscaled
  // delta; after that, readings of 10.00 and 10.02 give 0.02.
  const float real = lastRealtime_ < 0.0 ? time_.UnscaledDeltaTime() : static_cast<float>(now - lastRealtime_);
  lastRealtime_ = now;
  Step(time_.DeltaTime(), real);
}

void ParticleWorld::Step(float scaledSeconds, float realSeconds) {
  const float scaled = SafeDelta(scaledSeconds);
  const float real = SafeDelta(realSeconds);
  // Stepping never enables or disables an emitter, so the list holds still.
  for (ParticleSystem* emitter : emitters_) emitter->Advance(emitter->Settings().useUnscaledTime ? real : scaled);
}

size_t ParticleWorld::ParticleCount() const {
  size_t total = 0;
  for (const ParticleSystem* emitter : emitters_) total += emitter->ParticleCount();
  return total;
}

void ParticleWorld::Add(ParticleSystem& emitter) {
  // A second entry would advance the emitter twice a frame.
  if (emitter.world_ == this) return;
  if (emitter.world_) emitter.world_->Remove(emitter);
  emitter.world_ = this;
  emitters_.push_back(&emitter);
}

void ParticleWorld::Remove(ParticleSystem& emitter) {
  if (emitter.world_ != this) return;
  emitter.world_ = nullptr;
  std::erase(emitters_, &emitter);
}

bool ParticleWorld::HasParticles(const ParticleSystem& emitter) { return emitter.ParticleCount() > 0; }

}  // namespace engine
