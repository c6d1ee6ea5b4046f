/*
 * Checks authored particle settings field by field and maps them to their data keys. Repair runs
 * every field past a Repairs object, which logs each fault under the owner's name and remembers
 * that one occurred, and then writes a sound value in its place. ParticleSystem calls it before
 * using settings, and its arithmetic relies on the limits enforced here, such as lifetimes above
 * zero and a particle count that fits the pool.
 */
#include "engine/particles/particle_settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// A stream prints 0.01 as "0.01", where std::to_string would give "0.010000".
std::string Text(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string Text(const FloatRange& range) {
  std::ostringstream out;
  out << '[' << range.min << ", " << range.max << ']';
  return out.str();
}

// Collects the repairs of one settings block so every line names the same owner.
class Repairs {
 public:
  // Keeps only a view of the name, so the string behind it must outlive this object.
  explicit Repairs(std::string_view owner) : owner_(owner) {}

  // Only reports and marks the block as unsound. Callers assign the replacement afterwards, so the
  // message still shows the rejected value.
  void Fault(std::string_view field, const std::string& what, const std::string& fallback) {
    LogError(std::string(owner_) + ": " + std::string(field) + " " + what + "; using " + fallback);
    sound_ = false;
  }

  // Non-finite ends, or a start below `lowest` (exclusive when `above`), fall
  // back to the default; reversed ends are swapped.
  void Range(std::string_view field, FloatRange& range, FloatRange fallback, float lowest, bool above) {
    if (!range.IsFinite()) {
      Fault(field, Text(range) + " is not a pair of numbers", Text(fallback));
      range = fallback;
      return;
    }
    // Tests the lower of the two ends, whichever field holds it. With lowest 0, [3, -1] falls back
    // to the default, while [3, 1] passes here and is swapped to [1, 3] below.
    const bool tooLow = above ? std::min(range.min, range.max) <= lowest : std::min(range.min, range.max) < lowest;
    if (tooLow) {
      Fault(field, Text(range) + " is not " + (above ? "above " : "at least ") + Text(lowest), Text(fallback));
      range = fallback;
    } else if (range.min > range.max) {
      Fault(field, Text(range) + " runs backwards", "it the other way round");
      std::swap(range.min, range.max);
    }
  }

  bool Sound() const { return sound_; }

 private:
  std::string_view owner_;
  bool sound_ = true;
};

// The E{} argument only selects the EnumNames overload for the type; its value is not used.
template <class E>
bool KnownEnum(E value) {
  for (const EnumName& name : EnumNames(E{})) {
    if (name.value == static_cast<int64_t>(value)) return true;
  }
  return false;
}

// No finite value lies below this, so a range checked against it is tested for finite ends and
// their order alone.
constexpr float kNoLowerBound = -std::numeric_limits<float>::infinity();
constexpr float kMinBurstInterval = 0.001f;  // seconds; keeps a burst's repeats countable

}  // namespace

void ParticleBurst::Reflect(FieldVisitor& v) {
  v.Field("time", time);
  v.Field("count", count);
  v.Field("cycles", cycles);
  v.Field("interval", interval);
}

bool ParticleSettings::Repair(std::string_view owner) {
  // Fallbacks come from the member initialisers, so changing a default in the struct changes the
  // repair with it.
  const ParticleSettings defaults;
  Repairs r(owner);

  // NaN compares false with everything, so the isfinite test is what catches it; the comparison
  // alone would let it through.
  if (!std::isfinite(duration) || duration < kMinDuration) {
    r.Fault("duration", Text(duration) + " is not at least " + Text(kMinDuration) + " seconds",
            Text(defaults.duration));
    duration = defaults.duration;
  }
  r.Range("startDelay", startDelay, defaults.startDelay, 0.0f, false);
  // Zero is excluded because RefreshDrawn divides age by lifetime.
  r.Range("startLifetime", startLifetime, defaults.startLifetime, 0.0f, true);
  r.Range("startSpeed", startSpeed, defaults.startSpeed, kNoLowerBound, false);
  r.Range("startSize", startSize, defaults.startSize, 0.0f, false);
  r.Range("startRotation", startRotation, defaults.startRotation, kNoLowerBound, false);
  if (!startColor.IsFinite()) {
    r.Fault("startColor", "has a channel that is not a number", "white");
    startColor = defaults.startColor;
  }
  // A negative count must not survive, because FitPool casts it to size_t, where -1 would become
  // an enormous capacity.
  if (maxParticles < 0) {
    r.Fault("maxParticles", std::to_string(maxParticles) + " is negative", std::to_string(defaults.maxParticles));
    maxParticles = defaults.maxParticles;
  } else if (maxParticles > kMaxParticles) {
    // Too large a value is cut to the limit rather than reset: 250000 becomes 100000, closer to
    // what was authored than the default 1000.
    r.Fault("maxParticles", std::to_string(maxParticles) + " is above the limit", std::to_string(kMaxParticles));
    maxParticles = kMaxParticles;
  }
  if (!std::isfinite(rateOverTime) || rateOverTime < 0.0f) {
    r.Fault("rateOverTime", Text(rateOverTime) + " is not zero or more", Text(defaults.rateOverTime));
    rateOverTime = defaults.rateOverTime;
  } else if (rateOverTime > kMaxRate) {
    r.Fault("rateOverTime", Text(rateOverTime) + " is above the limit", Text(kMaxRate));
    rateOverTime = kMaxRate;
  }
  const ParticleBurst burstDefaults;
  for (size_t i = 0; i < bursts.size(); ++i) {
    ParticleBurst& burst = bursts[i];
    const std::string field = "bursts[" + std::to_string(i) + "].";
    if (!std::isfinite(burst.time) || burst.time < 0.0f) {
      r.Fault(field + "time", Text(burst.time) + " is not zero or more", Text(burstDefaults.time));
      burst.time = burstDefaults.time;
    }
    if (burst.count < 0) {
      r.Fault(field + "count", std::to_string(burst.count) + " is negative", "0");
      burst.count = 0;
    } else if (burst.count > kMaxParticles) {
      r.Fault(field + "count", std::to_string(burst.count) + " is above the limit", std::to_string(kMaxParticles));
      burst.count = kMaxParticles;
    }
    // Cycles are settled before the interval, whose check depends on them: 0 cycles becomes 1, and
    // the interval is then not looked at.
    if (burst.cycles < 1) {
      r.Fault(field + "cycles", std::to_string(burst.cycles) + " is not at least 1", "1");
      burst.cycles = 1;
    }
    if (burst.cycles > 1 && (!std::isfinite(burst.interval) || burst.interval < kMinBurstInterval)) {
      r.Fault(field + "interval", Text(burst.interval) + " is not at least " + Text(kMinBurstInterval) + " seconds",
              Text(burstDefaults.interval));
      burst.interval = burstDefaults.interval;
    }
  }
  // One bad value replaces the whole shape, so a sphere with a negative radius becomes the default
  // cone, not a sphere with a default radius.
  if (std::string fault = shape.Check(); !fault.empty()) {
    r.Fault("shape", fault, "the default cone");
    shape = defaults.shape;
  }
  if (!std::isfinite(gravityModifier)) {
    r.Fault("gravityModifier", "is not a number", "0");
    gravityModifier = 0.0f;
  }
  // A gradient without keys makes RefreshDrawn pass the start colour through unchanged; the empty
  // curve below does the same for size.
  if (std::string fault = colorOverLifetime.Check(); !fault.empty()) {
    r.Fault("colorOverLifetime", fault, "no change over lifetime");
    colorOverLifetime = Gradient{};
  }
  if (std::string fault = sizeOverLifetime.Check(); !fault.empty()) {
    r.Fault("sizeOverLifetime", fault, "no change over lifetime");
    sizeOverLifetime = AnimationCurve{};
  }
  // An enum can hold a number that names none of its values. A 2 here would count as neither
  // space: Positions would return drawPosition while RefreshDrawn left it unfilled.
  if (!KnownEnum(simulationSpace)) {
    r.Fault("simulationSpace", std::to_string(static_cast<int32_t>(simulationSpace)) + " is not Local or World",
            "Local");
    simulationSpace = SimulationSpace::Local;
  }
  if (!KnownEnum(blendMode)) {
    r.Fault("blendMode", std::to_string(static_cast<int32_t>(blendMode)) + " is not Alpha or Additive", "Alpha");
    blendMode = ParticleBlendMode::Alpha;
  }
  // Swapped ends and values cut to a limit count as repairs too, so the result is false for them
  // as well.
  return r.Sound();
}

// These names are the keys of authored data, so a renamed one no longer matches existing
// templates. No value is checked here; that waits for Repair.
void ParticleSettings::Reflect(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("looping", looping);
  v.Field("playOnAwake", playOnAwake);
  v.Field("startDelay", startDelay);
  v.Field("startLifetime", startLifetime);
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize);
  v.Field("startColor", startColor);
  v.Field("startRotation", startRotation);
  v.Field("maxParticles", maxParticles);
  v.Field("rateOverTime", rateOverTime);
  v.Field("bursts", bursts);
  v.Field("shape", shape);
  v.Field("gravityModifier", gravityModifier);
  v.Field("colorOverLifetime", colorOverLifetime);
  v.Field("sizeOverLifetime", sizeOverLifetime);
  v.Field("simulationSpace", simulationSpace);
  v.Field("useUnscaledTime", useUnscaledTime);
  v.Field("blendMode", blendMode);
  v.Field("texture", texture);
}

}  // namespace engine
