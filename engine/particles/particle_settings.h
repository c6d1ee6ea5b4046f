#pragma once
// What an emitter is authored with. ParticleSystem reflects these fields flat,
// so a template's component reads
//   {"type": "ParticleSystem", "fields": {"duration": 1, "looping": false, ...}}
// Units: seconds, metres, metres per second, degrees; colours linear RGBA 0..1.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/animation/gradient.h"
#include "engine/assets/field_type.h"
#include "engine/particles/particle_range.h"
#include "engine/particles/particle_shape.h"

namespace engine {

class FieldVisitor;

// Local: particles ride along with the emitter's object. World: once born they
// stay where they are when the object moves.
enum class SimulationSpace : int32_t { Local = 0, World = 1 };
inline constexpr std::array<EnumName, 2> SimulationSpaceNames{{{"Local", 0}, {"World", 1}}};
constexpr std::span<const EnumName> EnumNames(SimulationSpace) { return SimulationSpaceNames; }

// Kept apart from the renderer's own blend enum so particles build without it.
enum class ParticleBlendMode : int32_t { Alpha = 0, Additive = 1 };
inline constexpr std::array<EnumName, 2> ParticleBlendModeNames{{{"Alpha", 0}, {"Additive", 1}}};
constexpr std::span<const EnumName> EnumNames(ParticleBlendMode) { return ParticleBlendModeNames; }

// `count` particles at `time` seconds into each cycle, repeated `cycles` times
// `interval` seconds apart. A burst at or after the duration never fires.
struct ParticleBurst {
  float time = 0.0f;
  int32_t count = 30;
  int32_t cycles = 1;
  float interval = 0.01f;

  void Reflect(FieldVisitor& v);
};

struct ParticleSettings {
  static constexpr float kMinDuration = 0.01f;      // seconds; keeps looping work bounded
  static constexpr int32_t kMaxParticles = 100000;  // per emitter, and per burst
  static constexpr float kMaxRate = 100000.0f;      // particles per second

  float duration = 5.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;                                // plays each time the object is switched on
  FloatRange startDelay = FloatRange::Constant(0.0f);     // seconds before emission, picked per Play
  FloatRange startLifetime = FloatRange::Constant(5.0f);  // seconds
  FloatRange startSpeed = FloatRange::Constant(5.0f);     // metres per second along the shape's direction
  FloatRange startSize = FloatRange::Constant(1.0f);      // metres, edge of the drawn square
  ColorRange startColor;                                  // white
  FloatRange startRotation = FloatRange::Constant(0.0f);  // degrees about the view direction
  int32_t maxParticles = 1000;                            // pool size; emission beyond it is dropped
  float rateOverTime = 10.0f;                             // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  EmitterShape shape;
  float gravityModifier = 0.0f;     // times 9.81 m/s² downwards, in world space
  Gradient colorOverLifetime;       // multiplies the start colour; no keys: unchanged
  AnimationCurve sizeOverLifetime;  // multiplies the start size over age 0..1; no keys: unchanged
  SimulationSpace simulationSpace = SimulationSpace::Local;
  bool useUnscaledTime = false;  // real time: runs through slow motion and the time-scale freeze
  ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
  std::string texture;  // resource path of the particle texture; empty: a soft round dot

  // Puts every unsound value back to its default (or the nearest sound one),
  // with one error per field naming `owner`. True when nothing needed repair.
  bool Repair(std::string_view owner);

  void Reflect(FieldVisitor& v);
};

}  // namespace engine
