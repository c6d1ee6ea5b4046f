#pragma once
// engine::ParticleSystem: one emitter on a scene object. It emits while playing,
// from its shape, at its rate and bursts; the ParticleWorld steps it once a
// frame. Its live particles are read by the renderer as packed spans.
//
// Cycle: Play starts a cycle after the start delay; at `duration` a looping
// emitter starts the next cycle, any other stops emitting. Particles already out
// always live out their lifetime, also after Stop; only Clear removes them.
// Switching the object off stops and clears it; switching it on plays it again
// when playOnAwake is set.
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/particles/particle_pool.h"
#include "engine/particles/particle_settings.h"
#include "engine/scene/component.h"

namespace engine {

class ParticleWorld;
class Random;

class ParticleSystem final : public Component {
  ENGINE_TYPE(ParticleSystem)

 public:
  static constexpr float kGravity = 9.81f;  // m/s², times gravityModifier, along world -Y

  ParticleSystem() = default;
  ~ParticleSystem() override;

  const ParticleSettings& Settings() const { return settings_; }
  // Unsound values are repaired with one error each; the pool is resized when
  // maxParticles changed, keeping the first particles that fit; a change of
  // simulation space clears them.
  void SetSettings(ParticleSettings settings);
  float Duration() const { return settings_.duration; }  // seconds
  // The main start colour (the low end of a random range).
  glm::vec4 StartColor() const { return settings_.startColor.min; }
  // Particles born from now on take this colour; those already out keep theirs.
  void SetStartColor(glm::vec4 colour);
  void SetStartColor(const ColorRange& colours);

  // Starts a new cycle; does nothing while already playing.
  void Play();
  // Stops emitting.
  void Stop();
  // Removes every live particle; playing or not stays as it was.
  void Clear();
  bool IsPlaying() const { return playing_; }  // emitting, or waiting out the start delay
  bool IsAlive() const { return playing_ || pool_.Count() > 0; }
  // Moves the emitter on by `seconds` as frames would, whatever its time mode.
  // For tests and tools; negative or non-finite is logged and ignored.
  void Simulate(float seconds);
  float Time() const { return cycleTime_; }  // seconds into the current cycle
  size_t ParticleCount() const { return pool_.Count(); }

  // What the renderer draws: one entry per live particle, all spans the same
  // length, valid until the next step or change of settings.
  std::span<const glm::vec3> Positions() const;                                        // world space, metres: centres
  std::span<const float> Sizes() const { return {pool_.size.data(), pool_.Count()}; }  // metres, edge length
  std::span<const glm::vec4> Colors() const { return {pool_.color.data(), pool_.Count()}; }    // linear RGBA
  std::span<const float> Rotations() const { return {pool_.rotation.data(), pool_.Count()}; }  // degrees
  ParticleBlendMode BlendMode() const { return settings_.blendMode; }
  const std::string& TexturePath() const { return settings_.texture; }  // empty: a soft round dot

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ParticleWorld;

  // Where this step emits from, read once per step.
  struct Frame {
    glm::mat4 localToWorld;
    glm::quat rotation;
    glm::vec3 gravity;  // in the simulation space
  };

  std::string Owner() const;
  void FitPool();
  Frame ReadFrame() const;
  void Advance(float seconds);
  void AgeParticles(float seconds, glm::vec3 gravity);
  void EmitOver(float seconds, const Frame& frame);
  void SkipEmission(float seconds);
  void CountBurstsBefore(float cycleTime);
  // Emits between cycle times a and b; `after` is what the step still runs past b.
  void EmitBetween(float a, float b, float after, const Frame& frame);
  // False once the pool is full.
  bool EmitOne(float preAge, const Frame& frame, Random& random);
  void RefreshDrawn(const Frame& frame);

  ParticleSettings settings_;
  ParticlePool pool_;
  std::vector<int32_t> burstsFired_;  // repeats of each burst done this cycle
  double rateCarry_ = 0.0;            // fraction of a particle owed to the rate
  float cycleTime_ = 0.0f;
  float delayLeft_ = 0.0f;
  bool playing_ = false;
  ParticleWorld* world_ = nullptr;  // set while registered
  bool warnedNoWorld_ = false;
};

}  // namespace engine
