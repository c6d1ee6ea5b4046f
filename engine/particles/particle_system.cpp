/*
 * Runs one emitter: its settings, its play state and the pool of its live particles. Each step
 * goes through Advance, which reads the object's transform once, ages the living particles, emits
 * the new ones and then refreshes the arrays that are drawn. Emission splits a step at the ends of
 * cycles and gives every newborn the age it would have by the end of the step, so results depend
 * little on step length. rateCarry_, cycleTime_ and burstsFired_ carry emission from one step to
 * the next, and Play resets them.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/particles/particle_world.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {

ENGINE_DEFINE_TYPE(ParticleSystem, Component)

ParticleSystem::~ParticleSystem() {
  if (world_) world_->Remove(*this);
}

void ParticleSystem::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  settings_.Reflect(v);
}

std::string ParticleSystem::Owner() const { return "ParticleSystem on '" + Name() + "'"; }

void ParticleSystem::SetSettings(ParticleSettings settings) {
  // Live positions are kept in the old space and would be misread in the new one.
  if (settings.simulationSpace != settings_.simulationSpace) pool_.Clear();
  settings_ = std::move(settings);
  settings_.Repair(Owner());
  FitPool();
  // Emission indexes this by burst, so its size must match. Existing counts stay, so a change in
  // mid-cycle does not fire earlier bursts again.
  burstsFired_.resize(settings_.bursts.size(), 0);
}

void ParticleSystem::SetStartColor(glm::vec4 colour) { SetStartColor(ColorRange::Constant(colour)); }

// Reaches only particles born later; living ones keep the start colour stored in the pool.
void ParticleSystem::SetStartColor(const ColorRange& colours) {
  if (!colours.IsFinite()) {
    LogError(Owner() + ": start colour with a channel that is not a number; colour unchanged");
    return;
  }
  settings_.startColor = colours;
}

void ParticleSystem::FitPool() {
  const auto capacity = static_cast<size_t>(settings_.maxParticles);
  if (pool_.Capacity() != capacity) pool_.SetCapacity(capacity);
}

void ParticleSystem::Awake() {
  // Data reaches the fields through reflection, so this is the first point
  // where a template's values can be checked.
  settings_.Repair(Owner());
  FitPool();
}

void ParticleSystem::OnEnable() {
  if (ParticleWorld* world = ParticleWorld::Current()) {
    world->Add(*this);
  } else if (!warnedNoWorld_) {
    warnedNoWorld_ = true;
    LogWarning(Owner() + " enabled with no ParticleWorld registered; it only moves through Simulate");
  }
  if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (world_) world_->Remove(*this);
  Stop();
  Clear();
}

// Does nothing while already playing. Particles left from an earlier run stay alive, since only
// the emission state is reset.
void ParticleSystem::Play() {
  if (playing_) return;
  FitPool();
  playing_ = true;
  cycleTime_ = 0.0f;
  rateCarry_ = 0.0;
  burstsFired_.assign(settings_.bursts.size(), 0);
  delayLeft_ = settings_.startDelay.Pick(Random::Shared());
}

// Ends emission only: Advance goes on ageing the living particles until the pool is empty.
void ParticleSystem::Stop() {
  playing_ = false;
  delayLeft_ = 0.0f;
}

void ParticleSystem::Clear() { pool_.Clear(); }

void ParticleSystem::Simulate(float seconds) {
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    LogError(Owner() + ": Simulate needs a finite, non-negative number of seconds, got " + std::to_string(seconds) +
             "; ignored");
    return;
  }
  Advance(seconds);
}

// World space in both cases. The span covers live particles only and points into the pool, so a
// later step or resize changes what it shows.
std::span<const glm::vec3> ParticleSystem::Positions() const {
  const auto& source = settings_.simulationSpace == SimulationSpace::World ? pool_.position : pool_.drawPosition;
  return {source.data(), pool_.Count()};
}

ParticleSystem::Frame ParticleSystem::ReadFrame() const {
  const Transform& transform = GetTransform();
  Frame frame{transform.LocalToWorld(), transform.Rotation(),
              glm::vec3(0.0f, -kGravity * settings_.gravityModifier, 0.0f)};
  // Local particles are moved in the object's own axes, so gravity is turned into them. Under an
  // emitter rolled 180 degrees about Z it points to local +Y, which is down in the world.
  if (settings_.simulationSpace == SimulationSpace::Local) frame.gravity = glm::inverse(frame.rotation) * frame.gravity;
  return frame;
}

void ParticleSystem::Advance(float seconds) {
  if (!playing_ && pool_.Count() == 0) return;
  const Frame frame = ReadFrame();
  // Ageing comes before emission because newborns already receive their age within this step and
  // would otherwise be aged twice.
  AgeParticles(seconds, frame.gravity);
  if (playing_) EmitOver(seconds, frame);
  RefreshDrawn(frame);
}

void ParticleSystem::AgeParticles(float seconds, glm::vec3 gravity) {
  if (seconds <= 0.0f) return;
  const glm::vec3 fall = 0.5f * gravity * seconds * seconds;
  const glm::vec3 gained = gravity * seconds;
  // Backwards, so the particle moved into a freed slot has already been aged.
  for (size_t i = pool_.Count(); i-- > 0;) {
    pool_.age[i] += seconds;
    if (pool_.age[i] >= pool_.lifetime[i]) {
      pool_.Remove(i);
      continue;
    }
    // Exact under constant gravity, so one long step lands where many short ones do.
    pool_.position[i] += pool_.velocity[i] * seconds + fall;
    // Must follow the position update, which needs the velocity from the start of the step. From
    // rest under -9.81, one step of 1 s falls 4.905 m, and two of 0.5 s fall 1.226 + 3.679, the
    // same.
    pool_.velocity[i] += gained;
  }
}

void ParticleSystem::EmitOver(float seconds, const Frame& frame) {
  float left = seconds;
  if (delayLeft_ > 0.0f) {
    const float waited = std::min(left, delayLeft_);
    delayLeft_ -= waited;
    left -= waited;
    if (delayLeft_ > 0.0f) return;
  }
  // Whatever would be born earlier than the longest lifetime before the end of
  // the step is dead on arrival: skip that stretch without emitting, which keeps
  // a long step (a resumed app, Simulate(60)) as cheap as a short one.
  const float skip = left - settings_.startLifetime.max;
  // With lifetimes up to 5 s, a 60 s step skips 55 s and emits over the last 5.
  if (skip > 0.0f) {
    SkipEmission(skip);
    left -= skip;
  }
  const float duration = settings_.duration;
  while (playing_ && left > 0.0f) {
    const float a = cycleTime_;
    // Splits the step where the cycle ends. With duration 5, cycleTime_ 4 and 3 s left, the first
    // pass covers 4 to 5 with 2 s still to come, and a looping emitter then covers 0 to 2.
    const bool reachesEnd = left >= duration - a;
    const float b = reachesEnd ? duration : a + left;
    left = reachesEnd ? left - (duration - a) : 0.0f;
    EmitBetween(a, b, left, frame);
    cycleTime_ = b;
    if (reachesEnd) {
      if (settings_.looping) {
        cycleTime_ = 0.0f;
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
      } else {
        playing_ = false;
      }
    }
  }
}

void ParticleSystem::SkipEmission(float seconds) {
  rateCarry_ += static_cast<double>(settings_.rateOverTime) * seconds;
  // Drops the whole particles and keeps the fraction: a carry of 0.25 plus 1.5 owed leaves 0.75,
  // as if they had been emitted.
  rateCarry_ -= std::floor(rateCarry_);
  const float duration = settings_.duration;
  const float end = cycleTime_ + seconds;
  if (end < duration) {
    cycleTime_ = end;
  } else if (settings_.looping) {
    cycleTime_ = std::fmod(end, duration);
  } else {
    cycleTime_ = duration;
    playing_ = false;
    return;
  }
  CountBurstsBefore(cycleTime_);
}

// Sets the fired counts as if the cycle had been played up to cycleTime. A burst due exactly then
// is left unfired, matching EmitBetween, which stops short of its end time.
void ParticleSystem::CountBurstsBefore(float cycleTime) {
  for (size_t i = 0; i < settings_.bursts.size(); ++i) {
    const ParticleBurst& burst = settings_.bursts[i];
    if (cycleTime <= burst.time) {
      burstsFired_[i] = 0;
    } else if (burst.cycles == 1) {
      burstsFired_[i] = 1;
    } else {
      // For a burst at 1 s repeating every 0.5 s, cycleTime 2 gives 2: those at 1 and 1.5 are
      // past, the one at 2 is still due. The limit is applied before the cast, so a huge quotient
      // cannot overflow the integer.
      const double repeats = std::ceil((cycleTime - burst.time) / static_cast<double>(burst.interval));
      burstsFired_[i] = static_cast<int32_t>(std::min(repeats, static_cast<double>(burst.cycles)));
    }
  }
}

// Emits what falls due from a up to but not including b. `after` is the time from b to the end of
// the step, so a particle born at `at` starts with age b - at + after.
void ParticleSystem::EmitBetween(float a, float b, float after, const Frame& frame) {
  Random& random = Random::Shared();
  for (size_t i = 0; i < settings_.bursts.size(); ++i) {
    const ParticleBurst& burst = settings_.bursts[i];
    int32_t& fired = burstsFired_[i];
    while (fired < burst.cycles) {
      const float at = burst.time + static_cast<float>(fired) * burst.interval;
      if (at >= b) break;
      // Counted before emitting, so a burst cut short by a full pool is not retried.
      ++fired;
      for (int32_t n = 0; n < burst.count; ++n) {
        if (!EmitOne(b - at + after, frame, random)) break;
      }
    }
  }

  const double rate = settings_.rateOverTime;
  if (rate <= 0.0) return;
  // With carry 0.4, rate 10 and 0.25 s, 2.9 are owed: two are born, 0.06 s and 0.16 s after a, and
  // 0.9 is carried on.
  const double owed = rateCarry_ + rate * (b - a);
  const double whole = std::floor(owed);
  // The k-th particle owed is born when the carry crosses k.
  const double firstLiving = rateCarry_ + rate * (b + after - settings_.startLifetime.max - a);
  // Skips births too old to be alive at the end of the step. Counting starts at 1 because the
  // carry is still below one whole particle.
  const double start = std::max(1.0, std::floor(firstLiving));
  for (double k = start; k <= whole; k += 1.0) {
    const double at = a + (k - rateCarry_) / rate;
    if (!EmitOne(static_cast<float>(b - at) + after, frame, random)) break;
  }
  // Particles refused by a full pool are written off here too, so no backlog bursts out once slots
  // free up.
  rateCarry_ = owed - whole;
}

// False means the pool is full and callers should stop. A particle that would already be dead
// returns true, because a later birth may still live.
bool ParticleSystem::EmitOne(float preAge, const Frame& frame, Random& random) {
  if (pool_.Full()) return false;
  const float lifetime = settings_.startLifetime.Pick(random);
  if (preAge >= lifetime) return true;
  const EmitterShape::Sample spot = settings_.shape.Pick(random);
  const float speed = settings_.startSpeed.Pick(random);
  const float size = settings_.startSize.Pick(random);
  const float rotation = settings_.startRotation.Pick(random);
  const glm::vec4 colour = settings_.startColor.Pick(random);

  glm::vec3 position = spot.position;
  glm::vec3 velocity = spot.direction * speed;
  if (settings_.simulationSpace == SimulationSpace::World) {
    position = glm::vec3(frame.localToWorld * glm::vec4(position, 1.0f));
    // Velocity takes the rotation alone, so the object's position and scale do not alter the
    // speed.
    velocity = frame.rotation * velocity;
  }
  // The same motion formula as in AgeParticles, applied over the time since birth, again with
  // position before velocity.
  position += velocity * preAge + 0.5f * frame.gravity * preAge * preAge;
  velocity += frame.gravity * preAge;

  // The slot may hold an old particle's values. Its size, color and drawPosition are not set here
  // and wait for RefreshDrawn at the end of Advance.
  const size_t i = pool_.Add();
  pool_.position[i] = position;
  pool_.velocity[i] = velocity;
  pool_.age[i] = preAge;
  pool_.lifetime[i] = lifetime;
  pool_.startSize[i] = size;
  pool_.startColor[i] = colour;
  pool_.rotation[i] = rotation;
  return true;
}

void ParticleSystem::RefreshDrawn(const Frame& frame) {
  const size_t count = pool_.Count();
  const Gradient& colours = settings_.colorOverLifetime;
  const AnimationCurve& sizes = settings_.sizeOverLifetime;
  const bool colourChanges = !colours.colorKeys.empty() || !colours.alphaKeys.empty();
  const bool sizeChanges = !sizes.keys.empty();
  for (size_t i = 0; i < count; ++i) {
    const float life = std::clamp(pool_.age[i] / pool_.lifetime[i], 0.0f, 1.0f);
    pool_.color[i] = colourChanges ? pool_.startColor[i] * colours.Evaluate(life) : pool_.startColor[i];
    // A curve that dips below zero would give a negative size, so it is held at 0.
    pool_.size[i] = sizeChanges ? std::max(0.0f, pool_.startSize[i] * sizes.Evaluate(life)) : pool_.startSize[i];
  }
  // World-space particles need no copy, because Positions hands out pool_.position for them.
  if (settings_.simulationSpace == SimulationSpace::Local) {
    for (size_t i = 0; i < count; ++i) {
      pool_.drawPosition[i] = glm::vec3(frame.localToWorld * glm::vec4(pool_.position[i], 1.0f));
    }
  }
}

}  // namespace engine
