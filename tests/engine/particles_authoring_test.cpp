/*
 * Drives particle emitters from three sources: effect templates in the assets, JSON written in the
 * test, and settings built in code. The effects are instantiated and stepped frame by frame to see
 * that they look right and end. The other two feed in bad values and expect one logged error and a
 * usable replacement. Log captures are opened just before the action under test, so their counts
 * cover that action alone.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "particles_test_world.h"

namespace {

using engine::FloatRange;
using engine::ParticleBlendMode;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::SimulationSpace;
using particles_test::ParticlesTest;
using testing_support::ScopedLogCapture;

// Collects emitters depth first, a parent before its children, so an emitter on the root comes
// first. The blend mode check on emitters[0] relies on that order. GetComponent yields one emitter
// per object.
std::vector<ParticleSystem*> EmittersUnder(engine::SceneObject& root) {
  std::vector<ParticleSystem*> found;
  // A std::function rather than auto, because the lambda calls itself by name.
  std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
    if (auto* e = t.GetSceneObject().GetComponent<ParticleSystem>()) found.push_back(e);
    for (engine::Transform* child : t.Children()) walk(*child);
  };
  walk(root.GetTransform());
  return found;
}

TEST_F(ParticlesTest, EveryEffectLoadsCleanlyAndRunsOut) {
  struct Case {
    const char* path;
    size_t emitters;
    ParticleBlendMode blend;  // of the first emitter
  };
  const std::vector<Case> cases = {
      {"Effects/Blood", 1, ParticleBlendMode::Alpha},          {"Effects/HitSparks", 1, ParticleBlendMode::Additive},
      {"Effects/CoinSparkle", 1, ParticleBlendMode::Additive}, {"Effects/Explosion", 3, ParticleBlendMode::Additive},
      {"Effects/LandingDust", 1, ParticleBlendMode::Alpha},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // Opened before the load, so complaints from loading, instantiating and running all count.
    ScopedLogCapture log;
    auto effect = world_.GetResources().LoadTemplate(c.path);
    ASSERT_TRUE(effect);
    engine::SceneObject& copy = engine::Instantiate(*effect);
    const std::vector<ParticleSystem*> emitters = EmittersUnder(copy);
    ASSERT_EQ(emitters.size(), c.emitters);
    EXPECT_EQ(emitters[0]->BlendMode(), c.blend);

    // The peak of a single emitter, not the sum over the effect.
    size_t most = 0;
    bool alive = true;
    // 300 frames make five seconds at 60 a second; the loop leaves early once no emitter is alive.
    for (int frame = 0; frame < 5 * 60 && alive; ++frame) {
      world_.Step();
      // Cleared each frame and set again by any emitter still running, so an effect of three ends
      // with its last one.
      alive = false;
      for (ParticleSystem* e : emitters) {
        most = std::max(most, e->ParticleCount());
        alive = alive || e->IsAlive();
      }
    }
    EXPECT_GT(most, 5u);
    EXPECT_FALSE(alive) << "a one-shot effect still runs after 5 s";
    // The first line is read only when the check fails, and then at least one line has been
    // logged. Read beforehand, it would index an empty list.
    EXPECT_EQ(log.Errors() + log.Warnings(), 0) << log.Lines()[0].text;
    // Removes the effect so that it does not run on during the next row.
    engine::Destroy(copy);
  }
}

TEST_F(ParticlesTest, BloodTakesTheColourSetByCode) {
  auto blood = world_.GetResources().LoadTemplate("Effects/Blood");
  ASSERT_TRUE(blood);
  ParticleSystem* emitter = engine::Instantiate(*blood).GetComponent<ParticleSystem>();
  ASSERT_NE(emitter, nullptr);
  const glm::vec4 green(0.1f, 0.8f, 0.2f, 1.0f);
  emitter->SetStartColor(green);
  EXPECT_EQ(emitter->StartColor(), green);
  world_.Step(3);
  ASSERT_GT(emitter->ParticleCount(), 0u);
  // Alpha is left out of the comparison; only the colour channels must match exactly.
  for (const glm::vec4& c : emitter->Colors()) EXPECT_EQ(glm::vec3(c), glm::vec3(green));

  // Droplets fall.
  world_.Step(20);
  // Starts at 0, so the check fails if no droplet is left, instead of passing with nothing to look
  // at.
  float lowest = 0.0f;
  for (const glm::vec3& p : emitter->Positions()) lowest = std::min(lowest, p.y);
  EXPECT_LT(lowest, -0.1f);

  ScopedLogCapture log;
  // A colour that is not a number is refused with one error, and the green set earlier stays.
  emitter->SetStartColor(glm::vec4(std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_EQ(emitter->StartColor(), green);
}

TEST_F(ParticlesTest, LandingDustSpreadsOverTheGround) {
  auto dust = world_.GetResources().LoadTemplate("Effects/LandingDust");
  ASSERT_TRUE(dust);
  ParticleSystem* emitter = engine::Instantiate(*dust).GetComponent<ParticleSystem>();
  ASSERT_NE(emitter, nullptr);
  for (int frame = 0; frame < 20; ++frame) {
    world_.Step();
    // Checked after each frame, since dust that dips under the ground and comes back would be
    // missed at the end. The small margin allows for rounding.
    for (const glm::vec3& p : emitter->Positions()) EXPECT_GE(p.y, -1e-3f);
  }
  // Measures the distance from the origin along the ground, leaving height out. It stays 0 without
  // particles, so this also proves that the loop above had dust to check.
  float wide = 0.0f;
  for (const glm::vec3& p : emitter->Positions()) wide = std::max(wide, glm::length(glm::vec2(p.x, p.z)));
  EXPECT_GT(wide, 0.4f);
}

// A copy made from a live emitter carries its settings but none of its particles.
TEST_F(ParticlesTest, ACopyStartsFreshWithTheSameSettings) {
  ParticleSettings s = particles_test::Still();
  s.looping = true;
  // Ten frames at 60 a second are a sixth of a second, enough for about six particles at this
  // rate.
  s.rateOverTime = 40.0f;
  s.startSize = {0.2f, 0.4f};
  s.texture = "Textures/Spark";
  ParticleSystem& original = Emitter(s);
  world_.Step(10);
  ASSERT_GT(original.ParticleCount(), 0u);
  ParticleSystem* copy = engine::Instantiate(original.GetSceneObject()).GetComponent<ParticleSystem>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ParticleCount(), 0u);
  EXPECT_EQ(copy->Settings().startSize.max, 0.4f);
  EXPECT_EQ(copy->TexturePath(), "Textures/Spark");
  EXPECT_TRUE(copy->IsPlaying());
}

// Wraps the given members in a template of one object with one emitter. The text is pasted in as
// it stands after a comma, so it must be one or more valid JSON members and not empty. The texture
// is there to show that a bad field does not stop its neighbours from loading.
std::string Fx(const std::string& fields) {
  return R"({"name": "Fx", "components": [{"type": "ParticleSystem", "fields": {"texture": "still loaded", )" + fields +
         "}}]}";
}

// Bad data, whether the loader or the emitter catches it: one error naming the
// field, its default (or the nearest sound value), and the rest still loaded.
TEST_F(ParticlesTest, MalformedFieldsFallBackWithOneError) {
  struct Case {
    const char* name;
    std::string fields;
    std::string fragment;
    std::function<bool(const ParticleSettings&)> fellBack;
  };
  // Untouched defaults to compare with. Some rows capture it by reference, so it must outlive the
  // table.
  const ParticleSettings d;
  // The repair depends on the fault. A count above the limit is cut to the limit, a reversed range
  // [2, 1] is swapped to [1, 2], and an angle of 120 goes back to the default 25. A bad part of a
  // burst is mended alone: cycles 0 becomes 1 while count 4 stays. Fragments starting with
  // "fields." name the place in the JSON, for values of the wrong type or an unknown name; numbers
  // out of range are reported by setting.
  const std::vector<Case> cases = {
      {"negative max", R"("maxParticles": -5)", "maxParticles -5 is negative; using 1000",
       [](const ParticleSettings& s) { return s.maxParticles == 1000; }},
      {"max of the wrong type", R"("maxParticles": "many")", "fields.maxParticles",
       [](const ParticleSettings& s) { return s.maxParticles == 1000; }},
      {"huge max", R"("maxParticles": 2000000000)", "is above the limit",
       [](const ParticleSettings& s) { return s.maxParticles == ParticleSettings::kMaxParticles; }},
      {"zero duration", R"("duration": 0)", "duration 0 is not at least 0.01 seconds; using 5",
       [](const ParticleSettings& s) { return s.duration == 5.0f; }},
      {"reversed range", R"("startLifetime": {"min": 2, "max": 1})", "startLifetime [2, 1] runs backwards",
       [](const ParticleSettings& s) { return s.startLifetime.min == 1.0f && s.startLifetime.max == 2.0f; }},
      {"zero lifetime", R"("startLifetime": {"min": 0, "max": 1})", "startLifetime [0, 1] is not above 0",
       [&](const ParticleSettings& s) { return s.startLifetime.min == d.startLifetime.min; }},
      {"negative size", R"("startSize": {"min": -1, "max": 1})", "startSize",
       [&](const ParticleSettings& s) {
         // Both ends return to the default, although only the minimum was negative.
         return s.startSize.min == d.startSize.min && s.startSize.max == d.startSize.max;
       }},
      {"negative delay", R"("startDelay": {"min": -1, "max": -1})", "startDelay",
       [](const ParticleSettings& s) { return s.startDelay.min == 0.0f; }},
      {"negative rate", R"("rateOverTime": -1)", "rateOverTime -1 is not zero or more; using 10",
       [](const ParticleSettings& s) { return s.rateOverTime == 10.0f; }},
      {"negative burst count", R"("bursts": [{"time": 0, "count": -3}])", "bursts[0].count -3 is negative",
       [](const ParticleSettings& s) { return s.bursts.size() == 1 && s.bursts[0].count == 0; }},
      {"no burst cycles", R"("bursts": [{"count": 4, "cycles": 0}])", "bursts[0].cycles 0 is not at least 1",
       [](const ParticleSettings& s) { return s.bursts[0].cycles == 1 && s.bursts[0].count == 4; }},
      {"repeats with no gap", R"("bursts": [{"cycles": 5, "interval": 0}])", "bursts[0].interval",
       [](const ParticleSettings& s) { return s.bursts[0].interval == 0.01f; }},
      {"cone too wide", R"("shape": {"type": "Cone", "angle": 120})", "cone angle 120",
       [](const ParticleSettings& s) { return s.shape.angle == 25.0f; }},
      {"unknown shape", R"("shape": {"type": "Star"})", "fields.shape.type",
       [](const ParticleSettings& s) { return s.shape.type == engine::EmitterShapeType::Cone; }},
      {"shape number out of range", R"("shape": {"type": 9})", "shape type 9",
       [](const ParticleSettings& s) { return s.shape.type == engine::EmitterShapeType::Cone; }},
      {"space number out of range", R"("simulationSpace": 7)", "simulationSpace 7 is not Local or World",
       [](const ParticleSettings& s) { return s.simulationSpace == SimulationSpace::Local; }},
      {"curve keys out of order", R"("sizeOverLifetime": {"keys": [{"time": 1}, {"time": 0}]})", "sizeOverLifetime",
       [](const ParticleSettings& s) { return s.sizeOverLifetime.keys.empty(); }},
      {"gradient keys out of order", R"("colorOverLifetime": {"alphaKeys": [{"time": 1}, {"time": 0.5}]})",
       "colorOverLifetime", [](const ParticleSettings& s) { return s.colorOverLifetime.alphaKeys.empty(); }},
      {"short colour", R"("startColor": {"min": [1, 0, 0]})", "fields.startColor.min",
       [](const ParticleSettings& s) { return s.startColor.min == glm::vec4(1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    auto tpl = engine::Template::Parse(Fx(c.fields), {"fx.json", "", &world_.GetResources()});
    ASSERT_TRUE(tpl);
    ParticleSystem* emitter = engine::Instantiate(*tpl).GetComponent<ParticleSystem>();
    ASSERT_NE(emitter, nullptr);
    // Covers parsing and instantiating together, so a fault reported at both stages would fail. It
    // also guarantees a line for the message below to print.
    ASSERT_EQ(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.fragment)) << log.Lines()[0].text;
    EXPECT_TRUE(c.fellBack(emitter->Settings()));
    EXPECT_EQ(emitter->TexturePath(), "still loaded");
    // Repaired once: a copy of the copy finds nothing left to report.
    engine::Instantiate(emitter->GetSceneObject());
    EXPECT_EQ(log.Errors(), 1);
  }
}

// Values only code can produce (not-a-number) are caught the same way.
TEST_F(ParticlesTest, SettingsFromCodeAreRepairedToo) {
  // Comparisons with this value are false, so a test such as "below zero" would let it through.
  // The checks below compare with ordinary numbers and therefore fail if it survives.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    // Damages one part of otherwise good settings, so the single error can have only one cause.
    std::function<void(ParticleSettings&)> spoil;
    std::function<bool(const ParticleSettings&)> fellBack;
  };
  const std::vector<Case> cases = {
      {"duration", [&](ParticleSettings& s) { s.duration = nan; },
       [](const ParticleSettings& s) { return s.duration == 5.0f; }},
      {"speed",
       [&](ParticleSettings& s) {
         // Only the lower end is bad; it must come back as the default 5.
         s.startSpeed = {nan, 1.0f};
       },
       [](const ParticleSettings& s) { return s.startSpeed.min == 5.0f; }},
      {"gravity", [&](ParticleSettings& s) { s.gravityModifier = nan; },
       [](const ParticleSettings& s) { return s.gravityModifier == 0.0f; }},
      {"colour", [&](ParticleSettings& s) { s.startColor.max.g = nan; },
       [](const ParticleSettings& s) { return s.startColor.max == glm::vec4(1.0f); }},
      {"box",
       [&](ParticleSettings& s) {
         // The negative height condemns the whole shape, so the type falls back to Cone rather
         // than staying a Box with a mended size.
         s.shape = {engine::EmitterShapeType::Box, 1.0f, false, 25.0f, {1.0f, -2.0f, 1.0f}};
       },
       [](const ParticleSettings& s) { return s.shape.type == engine::EmitterShapeType::Cone; }},
  };
  // One emitter serves all the rows. Each starts again from Still(), so damage from an earlier row
  // is not carried into the next.
  ParticleSystem& emitter = Emitter(particles_test::Still());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSettings s = particles_test::Still();
    c.spoil(s);
    ScopedLogCapture log;
    emitter.SetSettings(s);
    EXPECT_EQ(log.Errors(), 1);
    // The message names the component and its object, so a bad emitter can be found in a scene.
    EXPECT_TRUE(log.Contains("ParticleSystem on 'Emitter'"));
    EXPECT_TRUE(c.fellBack(emitter.Settings()));
    emitter.Simulate(0.5f);  // and it runs
  }
}

}  // namespace
