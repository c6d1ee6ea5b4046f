#pragma once
// Shared by the particle tests: a TestWorld and emitters built from settings in
// code, switched on only once their settings are in, as a template copy would be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/particles/particles.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace particles_test {

// Nothing random about when particles die or where they start, so counts and
// positions can be checked exactly: a one-second, one-shot emitter at a point.
inline engine::ParticleSettings Still() {
  engine::ParticleSettings s;
  s.duration = 1.0f;
  s.looping = false;
  s.startLifetime = engine::FloatRange::Constant(1.0f);
  s.startSpeed = engine::FloatRange::Constant(0.0f);
  s.rateOverTime = 0.0f;
  s.shape.type = engine::EmitterShapeType::Point;
  return s;
}

// Steps of a 60 Hz frame until `seconds` have passed, the last one shorter.
inline void SimulateFrames(engine::ParticleSystem& emitter, double seconds) {
  constexpr double kFrame = 1.0 / 60.0;
  for (double done = 0.0; done < seconds - 1e-9; done += kFrame) {
    emitter.Simulate(static_cast<float>(std::min(kFrame, seconds - done)));
  }
}

class ParticlesTest : public ::testing::Test {
 protected:
  engine::ParticleSystem& Emitter(const engine::ParticleSettings& settings, const std::string& name = "Emitter") {
    engine::SceneObject& object = world_.GetWorld().CreateObject(name);
    object.SetActive(false);
    auto& emitter = object.AddComponent<engine::ParticleSystem>();
    emitter.SetSettings(settings);
    object.SetActive(true);
    return emitter;
  }

  testing_support::TestWorld world_;
};

}  // namespace particles_test
