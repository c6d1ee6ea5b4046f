/*
 * Drives the attribution and social analytics components inside a test world and checks when, and
 * how often, they reach the platform services. A test prepares or replaces the service first, then
 * creates the component from its prefab or in code and steps the world so that its start-up runs.
 * The outcome is read from call counters, the captured log, or references that turn null once an
 * object is destroyed. Both components let just the first one of an engine run live, so each test
 * has a world of its own, and two tests build two worlds in turn to show that the rule starts over
 * with the run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/instantiate.h"
#include "engine/platform/fake_platform.h"
#include "services/analytics/attribution_tracker.h"
#include "services/analytics/social_analytics.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// Records the order of the calls, which the fake does not keep.
class RecordingAttribution final : public engine::Attribution {
 public:
  void Initialize(std::string_view developerKey, std::string_view appId) override {
    // Keeps the length of the key and not its text, so a failed comparison prints a number in its
    // place. A key of 5 characters and the app id "x" are recorded as "initialize 5 x".
    calls.push_back("initialize " + std::to_string(developerKey.size()) + " " + std::string(appId));
  }
  void Start() override { calls.push_back("start"); }
  std::vector<std::string> calls;
};

class AttributionTrackerTest : public ::testing::Test {
 protected:
  // A failed load is reported here but still returns null, because EXPECT_NE does not stop the
  // test; callers have to assert on the pointer before they read it.
  std::shared_ptr<AttributionTrackerData> AuthoredData() {
    auto data = world.GetResources().Load<AttributionTrackerData>("Data/Analytics/AttributionTrackerData");
    EXPECT_NE(data, nullptr);
    return data;
  }
  // Each call makes a new instance, so calling it twice gives a tracker and its duplicate. The
  // result is a raw pointer, null when the template did not load, and it must not be used after a
  // step that may have destroyed the duplicate.
  AttributionTracker* FromPrefab() {
    auto prefab = world.GetResources().LoadTemplate("Prefabs/AttributionTracker");
    EXPECT_NE(prefab, nullptr);
    return prefab ? engine::Instantiate(*prefab).GetComponent<AttributionTracker>() : nullptr;
  }
  engine::FakeAttribution& Fake() { return world.GetPlatform().attribution; }

  testing_support::TestWorld world;
};

TEST_F(AttributionTrackerTest, InitialisesWithTheAuthoredKeysThenStarts) {
  RecordingAttribution recorder;
  world.GetEngine().SetService<engine::Attribution>(&recorder);
  const auto data = AuthoredData();
  ASSERT_NE(data, nullptr);
  // Blank settings would satisfy the comparison at the end just as well, so both authored fields
  // have to be filled for the test to prove anything.
  ASSERT_FALSE(data->devKey.empty());
  ASSERT_FALSE(data->appleAppID.empty());

  ASSERT_NE(FromPrefab(), nullptr);
  EXPECT_TRUE(recorder.calls.empty());  // the start-up waits for Start
  world.Step();

  // Comparing the whole list catches a missing, repeated or swapped call as well as a wrong
  // argument.
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                "initialize " + std::to_string(data->devKey.size()) + " " + data->appleAppID, "start"}));
}

TEST_F(AttributionTrackerTest, TheDeveloperKeyNeverReachesTheLog) {
  const auto data = AuthoredData();
  ASSERT_NE(data, nullptr);
  testing_support::ScopedLogCapture log;

  FromPrefab();
  // The second tracker is a duplicate, so the captured log also covers the path that discards it.
  FromPrefab();
  world.Step(2);

  // Shows that the start-up really ran; without it the search below could pass on a log in which
  // nothing had happened.
  EXPECT_EQ(Fake().StartCalls(), 1);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(data->devKey), std::string::npos) << line.text;
}

TEST_F(AttributionTrackerTest, OnlyTheFirstTrackerOfARunSurvivesAndStarts) {
  AttributionTracker* first = FromPrefab();
  world.Step();
  ASSERT_NE(first, nullptr);
  // A raw pointer cannot tell whether its component still exists, whereas Get() on the Ref gives
  // null after destruction.
  const engine::Ref<AttributionTracker> kept(first);

  AttributionTracker* second = FromPrefab();  // the scene loaded again
  ASSERT_NE(second, nullptr);
  // Taken before the step that removes the duplicate, while the raw pointer is still valid.
  const engine::Ref<AttributionTracker> duplicate(second);
  world.Step();

  EXPECT_NE(kept.Get(), nullptr);
  // Surviving a scene load is what makes the first tracker meet a second one when its scene is
  // loaded again.
  EXPECT_TRUE(kept->GetSceneObject().KeptAcrossLoads());
  EXPECT_EQ(duplicate.Get(), nullptr);
  EXPECT_EQ(Fake().InitializeCalls(), 1);
  EXPECT_EQ(Fake().StartCalls(), 1);
}

// Here both trackers exist before either has had its Start. The duplicate must therefore be ruled
// out ahead of its own start-up, which the test above does not show because its first tracker has
// already started.
TEST_F(AttributionTrackerTest, DuplicateMadeInTheSameFrameNeverStarts) {
  FromPrefab();
  FromPrefab();
  world.Step();

  EXPECT_EQ(Fake().InitializeCalls(), 1);
  EXPECT_EQ(Fake().StartCalls(), 1);
}

// The flag of the first run must not stop the tracker of the next one.
TEST(AttributionTrackerRunsTest, EachEngineRunStartsAgain) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    // The world, and with it the engine, is destroyed at the end of each pass while the statics of
    // the process live on, so anything remembered from run 0 would show in run 1.
    testing_support::TestWorld world;
    auto prefab = world.GetResources().LoadTemplate("Prefabs/AttributionTracker");
    ASSERT_NE(prefab, nullptr);

    engine::Instantiate(*prefab);
    world.Step();

    EXPECT_EQ(world.GetPlatform().attribution.StartCalls(), 1);
  }
}

TEST_F(AttributionTrackerTest, MissingDataIsAnErrorAndStartsNothing) {
  testing_support::ScopedLogCapture log;

  // Added in code and not from the prefab, so nothing has filled in its data.
  world.GetWorld().CreateObject("Tracker").AddComponent<AttributionTracker>();
  world.Step();

  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("AttributionTracker on Tracker has no data"));
  EXPECT_EQ(Fake().InitializeCalls(), 0);
  EXPECT_EQ(Fake().StartCalls(), 0);
}

TEST_F(AttributionTrackerTest, MissingServiceIsQuiet) {
  world.GetEngine().SetService<engine::Attribution>(nullptr);
  testing_support::ScopedLogCapture log;

  FromPrefab();
  world.Step();

  // Looks at the captured lines and not just at the error count, so a milder message would fail
  // the test too.
  EXPECT_TRUE(log.Lines().empty());
}

class SocialAnalyticsTest : public ::testing::Test {
 protected:
  // Returns the object and not the component, since the tests look at whether the object survives.
  engine::SceneObject& Create() {
    engine::SceneObject& object = world.GetWorld().CreateObject("SocialAnalytics");
    object.AddComponent<SocialAnalytics>();
    return object;
  }
  engine::FakeSocial& Fake() { return world.GetPlatform().social; }

  testing_support::TestWorld world;
};

// A component that finds the service ready leaves no completion waiting, while one that does not
// asks for initialisation and leaves one. The rows then end that initialisation with success or
// failure, and the activation is counted after a step.
TEST(SocialAnalyticsRunsTest, ReportsActivationOnceTheServiceIsInitialised) {
  struct Case {
    const char* name;
    bool alreadyInitialized;
    std::optional<bool> initializationSucceeds;  // unset: no initialisation is asked for
    size_t waiting;                             // completions pending right after creation
    int activations;
    bool failureLogged;
  };
  const Case cases[] = {
      {"already initialised", true, std::nullopt, 0, 1, false},
      {"initialised later", false, true, 1, 1, false},
      {"initialisation fails", false, false, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each row, since the first component of a run would otherwise displace the one
    // made for the next row.
    testing_support::TestWorld run;
    engine::FakeSocial& social = run.GetPlatform().social;
    social.SetInitialized(c.alreadyInitialized);
    testing_support::ScopedLogCapture log;

    run.GetWorld().CreateObject("SocialAnalytics").AddComponent<SocialAnalytics>();
    // Checked before any step, which pins the request for initialisation to the creation of the
    // component.
    EXPECT_EQ(social.WaitingCount(), c.waiting);
    // Completes the pending request with the result of the row; the row that starts out
    // initialised has none to complete.
    if (c.initializationSucceeds) social.FinishInitialization(*c.initializationSucceeds);
    run.Step();

    EXPECT_EQ(social.Activations(), c.activations);
    EXPECT_EQ(log.Errors(), c.failureLogged ? 1 : 0);
    EXPECT_EQ(log.Contains("social SDK"), c.failureLogged);
  }
}

TEST_F(SocialAnalyticsTest, OnlyTheFirstOfARunSurvivesAndReports) {
  // With the service ready from the start, a second component that was not stopped would show up
  // as a second activation.
  Fake().SetInitialized(true);
  const engine::Ref<engine::SceneObject> first(Create());
  const engine::Ref<engine::SceneObject> second(Create());
  world.Step();

  ASSERT_NE(first.Get(), nullptr);
  EXPECT_TRUE(first->KeptAcrossLoads());
  EXPECT_EQ(second.Get(), nullptr);
  EXPECT_EQ(Fake().Activations(), 1);
  EXPECT_EQ(Fake().WaitingCount(), 0u);
}

// Run 0 uses the authored prefab; run 1 finds the service already initialised.
TEST(SocialAnalyticsRunsTest, EachEngineRunReportsAgain) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    testing_support::TestWorld world;
    auto prefab = world.GetResources().LoadTemplate("Prefabs/SocialAnalytics");
    ASSERT_NE(prefab, nullptr);
    world.GetPlatform().social.SetInitialized(run == 1);

    engine::Instantiate(*prefab);
    if (run == 0) world.GetPlatform().social.FinishInitialization(true);
    world.Step();

    EXPECT_EQ(world.GetPlatform().social.Activations(), 1);
  }
}

TEST_F(SocialAnalyticsTest, MissingServiceIsQuiet) {
  world.GetEngine().SetService<engine::Social>(nullptr);
  testing_support::ScopedLogCapture log;

  Create();
  world.Step();

  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
