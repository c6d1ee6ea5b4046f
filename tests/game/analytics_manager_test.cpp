/*
 * Tests the analytics manager from its calls down to the back-ends that receive them. One fixture
 * builds a manager from JSON fields with recording back-ends, to check which are chosen, in what
 * order and through which form of SendEvent. Another uses the authored manager and reads the
 * platform's fake service, to check each game event's name, parameters and flushes. The last test
 * checks the text that the editor back-end logs.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_source.h"
#include "engine/assets/json_field_loader.h"
#include "engine/platform/fake_platform.h"
#include "services/analytics/analytics_keys.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/editor_analytics.h"
#include "services/analytics/service_analytics.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

// One entry for each call that reaches a back-end. An empty optional means the form without
// parameters was called, which is different from being given an empty map.
struct Call {
  std::string backEnd;
  std::string what;  // event name, or "flush"
  std::optional<engine::AnalyticsParameters> parameters;
};

// Several of these append to the same vector, so its order is the order in which the manager
// reached them. The vector is held by reference and must outlive them.
class RecordingImplementation final : public IAnalyticsImplementation {
 public:
  RecordingImplementation(AnalyticsType type, std::string label, std::vector<Call>& calls)
      : type_(type), label_(std::move(label)), calls_(calls) {}
  AnalyticsType Type() const override { return type_; }
  void SendEvent(std::string_view eventName) override { calls_.push_back({label_, std::string(eventName), std::nullopt}); }
  void SendEvent(std::string_view eventName, const engine::AnalyticsParameters& dictionary) override {
    calls_.push_back({label_, std::string(eventName), dictionary});
  }
  void ForceSendAll() override { calls_.push_back({label_, "flush", std::nullopt}); }

 private:
  AnalyticsType type_;
  std::string label_;
  std::vector<Call>& calls_;
};

// Stands in for an authored settings asset and counts how often it is asked to make a back-end.
// calls must be set before the first event, because NewImplementation dereferences it.
class RecordingAnalyticsSettings final : public AnalyticsSettingsBase {
  ENGINE_TYPE(RecordingAnalyticsSettings)

 public:
  AnalyticsType type = AnalyticsType::None;
  std::string label;
  std::vector<Call>* calls = nullptr;
  int made = 0;

 protected:
  // The hook by which the base class gets its back-end; the base keeps the result, so made should
  // not go above 1.
  std::shared_ptr<IAnalyticsImplementation> NewImplementation() override {
    ++made;
    return std::make_shared<RecordingImplementation>(type, label, *calls);
  }
};
ENGINE_DEFINE_TYPE(RecordingAnalyticsSettings, AnalyticsSettingsBase)

// Resolves "asset" paths to settings made by the test.
class TestAssets final : public engine::AssetSource {
 public:
  // The transparent comparison lets find take a string_view without first building a string.
  std::map<std::string, std::shared_ptr<engine::DataAsset>, std::less<>> assets;
  std::shared_ptr<engine::DataAsset> LoadAsset(std::string_view path, const engine::TypeInfo&) override {
    auto it = assets.find(path);
    // An unknown path gives null instead of failing the test here; Authored then checks the
    // loader's error count.
    return it == assets.end() ? nullptr : it->second;
  }
  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view) override { return nullptr; }
};

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // Makes settings and files them under "Test/" plus the label, the path that the JSON fields use.
  // It must be called before Authored, which resolves those paths while loading.
  std::shared_ptr<RecordingAnalyticsSettings> Backend(const std::string& label, AnalyticsType type) {
    auto settings = std::make_shared<RecordingAnalyticsSettings>();
    settings->label = label;
    settings->type = type;
    settings->calls = &calls;
    assets.assets["Test/" + label] = settings;
    return settings;
  }
  // A manager authored in the scene with these fields, as the singleton finds it.
  AnalyticsManager& Authored(const nlohmann::json& fields) {
    // The component is put in the scene before the first call to Instance, so that the singleton
    // adopts it; the check below confirms that it did.
    auto& manager = world.GetWorld().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    engine::JsonFieldLoader loader("test", &assets, nullptr);
    loader.Load(fields, "fields", manager);
    EXPECT_EQ(loader.ErrorCount(), 0);
    EXPECT_EQ(&AnalyticsManager::Instance(), &manager);
    return manager;
  }
  // The list order editor, service, none is what the tests expect to see in the calls.
  AnalyticsManager& WithThreeBackends() {
    Backend("editor", AnalyticsType::Editor);
    Backend("service", AnalyticsType::Service);
    Backend("none", AnalyticsType::None);
    return Authored({{"_availableAnalytics",
                      {{{"asset", "Test/editor"}}, {{"asset", "Test/service"}}, {{"asset", "Test/none"}}}}});
  }
  // Reduces the calls to their labels, so that one comparison covers both the choice of back-ends
  // and their order.
  std::vector<std::string> BackEndsCalled() const {
    std::vector<std::string> labels;
    for (const Call& call : calls) labels.push_back(call.backEnd);
    return labels;
  }

  testing_support::TestWorld world;
  TestAssets assets;
  std::vector<Call> calls;
};

TEST_F(AnalyticsManagerTest, TypesMaskChoosesTheBackEndsInListOrder) {
  struct Case {
    const char* name;
    AnalyticsType types;
    std::vector<std::string> reached;
  };
  // The back-end of type None is reached under every mask, even None itself, while the other two
  // need their own type in the mask.
  const Case cases[] = {
      {"all", AnalyticsType::All, {"editor", "service", "none"}},
      {"editor only", AnalyticsType::Editor, {"editor", "none"}},
      {"service only", AnalyticsType::Service, {"service", "none"}},
      {"none", AnalyticsType::None, {"none"}},
  };
  AnalyticsManager& manager = WithThreeBackends();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The manager and its back-ends serve all the cases, so the calls of the last one have to go
    // first.
    calls.clear();
    manager.SendEvent("e", engine::AnalyticsParameters{{"k", 1}}, c.types);
    EXPECT_EQ(BackEndsCalled(), c.reached);
  }
}

TEST_F(AnalyticsManagerTest, EventWithoutMapUsesTheOneArgumentForm) {
  AnalyticsManager& manager = WithThreeBackends();

  manager.SendEvent("bare");
  manager.SendEvent("empty map", engine::AnalyticsParameters{});

  // Two events to three back-ends make six calls. The first event goes to all three before the
  // second starts, so entries 0 to 2 are "bare" and 3 to 5 are "empty map".
  ASSERT_EQ(calls.size(), 6u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(calls[i].what, "bare");
    EXPECT_FALSE(calls[i].parameters.has_value());
    EXPECT_EQ(calls[i + 3].what, "empty map");
    // Comparing an optional with a map is true only when it holds one, so this also proves that
    // the form with parameters was used.
    EXPECT_EQ(calls[i + 3].parameters, engine::AnalyticsParameters{});
  }
}

TEST_F(AnalyticsManagerTest, ForceSendAllEventsFlushesEveryBackEndInOrder) {
  AnalyticsManager& manager = WithThreeBackends();

  manager.ForceSendAllEvents();

  EXPECT_EQ(BackEndsCalled(), (std::vector<std::string>{"editor", "service", "none"}));
  for (const Call& call : calls) EXPECT_EQ(call.what, "flush");
}

TEST(AnalyticsManagerEmptyTest, EmptyListAndEmptySlotsSendNothingAndSayNothing) {
  struct Case {
    const char* name;
    nlohmann::json fields;
  };
  const Case cases[] = {
      {"no list", nlohmann::json::object()},
      {"empty list", {{"_availableAnalytics", nlohmann::json::array()}}},
      {"null slot", {{"_availableAnalytics", {nullptr}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that the singleton is this case's manager and not the last
    // one's.
    testing_support::TestWorld world;
    TestAssets assets;
    auto& manager = world.GetWorld().CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
    engine::JsonFieldLoader("test", &assets, nullptr).Load(c.fields, "fields", manager);
    // Capture starts after loading, so that only what the manager itself logs is counted.
    testing_support::ScopedLogCapture log;
    ASSERT_EQ(&AnalyticsManager::Instance(), &manager);

    // A level start also flushes when there are back-ends, so this call takes both the sending and
    // the flushing path over the empty list.
    manager.SendLevelStart("Level 1");
    manager.SendEvent("e");

    EXPECT_TRUE(world.GetPlatform().analytics.Events().empty());
    EXPECT_EQ(world.GetPlatform().analytics.Flushes(), 0);
    EXPECT_TRUE(log.Lines().empty());
  }
}

TEST_F(AnalyticsManagerTest, BackEndIsMadeOnceAndKept) {
  auto settings = Backend("editor", AnalyticsType::Editor);
  // Both slots name the same path and so share one settings object. One back-end made and two
  // calls received shows that the manager neither makes a second nor skips a repeated entry.
  Authored({{"_availableAnalytics", {{{"asset", "Test/editor"}}, {{"asset", "Test/editor"}}}}});

  AnalyticsManager::Instance().SendEvent("e");

  EXPECT_EQ(settings->made, 1);
  EXPECT_EQ(settings->Implementation(), settings->Implementation());
  EXPECT_EQ(calls.size(), 2u);  // listed twice, so sent twice, through the one back-end
}

// The authored template, reporting to the engine's analytics service.
class AuthoredAnalyticsTest : public ::testing::Test {
 protected:
  engine::FakeAnalytics& Fake() { return world.GetPlatform().analytics; }
  testing_support::TestWorld world;
};

TEST_F(AuthoredAnalyticsTest, EachGameEventHasItsNameAndParametersAndLevelEventsFlush) {
  using P = engine::AnalyticsParameters;
  struct Case {
    const char* name;
    std::function<void(AnalyticsManager&)> send;
    std::string event;
    P parameters;
    int flushes;
  };
  // The flags turn into words: availability gives "success" or "not_available", and watching gives
  // "watched" or "canceled", while a start has no such flag and sends "start". An empty placement
  // is still sent as a parameter. Level events flush at once and ad events do not.
  const Case cases[] = {
      {"level start", [](AnalyticsManager& m) { m.SendLevelStart("Level 3"); }, "level_start",
       P{{"关卡", std::string("Level 3")}}, 1},
      {"level won", [](AnalyticsManager& m) { m.SendLevelFinish("Level 3", 42, true); }, "level_finish",
       P{{"关卡", std::string("Level 3")}, {"time", 42}, {"result", true}}, 1},
      {"level lost", [](AnalyticsManager& m) { m.SendLevelFinish("Bonus", 0, false); }, "level_finish",
       P{{"关卡", std::string("Bonus")}, {"time", 0}, {"result", false}}, 1},
      {"rewarded loaded", [](AnalyticsManager& m) { m.SendVideoAdsAvailable("Rewarded", "", true, true); },
       "video_ads_available",
       P{{"ad_type", std::string("Rewarded")}, {"placement", std::string("")}, {"result", std::string("success")},
         {"connection", true}},
       0},
      {"interstitial missing offline",
       [](AnalyticsManager& m) { m.SendVideoAdsAvailable("Interstitial", "win", false, false); },
       "video_ads_available",
       P{{"ad_type", std::string("Interstitial")}, {"placement", std::string("win")},
         {"result", std::string("not_available")}, {"connection", false}},
       0},
      {"banner started", [](AnalyticsManager& m) { m.SendVideoAdsStarted("Banner", "", true); }, "video_ads_started",
       P{{"ad_type", std::string("Banner")}, {"placement", std::string("")}, {"result", std::string("start")},
         {"connection", true}},
       0},
      {"rewarded watched", [](AnalyticsManager& m) { m.SendVideoAdsWatch("Rewarded", "", true, true); },
       "video_ads_watch",
       P{{"ad_type", std::string("Rewarded")}, {"placement", std::string("")}, {"result", std::string("watched")},
         {"connection", true}},
       0},
      {"interstitial closed", [](AnalyticsManager& m) { m.SendVideoAdsWatch("Interstitial", "", false, false); },
       "video_ads_watch",
       P{{"ad_type", std::string("Interstitial")}, {"placement", std::string("")},
         {"result", std::string("canceled")}, {"connection", false}},
       0},
  };
  AnalyticsManager& manager = AnalyticsManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resets the events and the flush count, so that each case is judged on its own single call.
    Fake().Clear();
    c.send(manager);
    // Stops here if nothing was sent, since the checks below read the first event.
    ASSERT_EQ(Fake().Events().size(), 1u);
    EXPECT_EQ(Fake().Events()[0].name, c.event);
    // Wrapping the expected map in an optional makes an event sent without parameters fail.
    EXPECT_EQ(Fake().Events()[0].parameters, std::optional<P>(c.parameters));
    EXPECT_EQ(Fake().Flushes(), c.flushes);
  }
}

TEST_F(AuthoredAnalyticsTest, ServiceBackEndForwardsBothFormsAndTheFlush) {
  AnalyticsManager& manager = AnalyticsManager::Instance();

  manager.SendEvent("bare");
  manager.ForceSendAllEvents();

  ASSERT_EQ(Fake().Events().size(), 1u);
  EXPECT_EQ(Fake().Events()[0].name, "bare");
  // The form without parameters must stay so all the way to the service and not turn into an empty
  // map.
  EXPECT_FALSE(Fake().Events()[0].parameters.has_value());
  EXPECT_EQ(Fake().Flushes(), 1);
}

TEST_F(AuthoredAnalyticsTest, DevelopmentOnlyEventsDoNotReachTheService) {
  // The mask names only the editor type, so the service back-end is passed over.
  AnalyticsManager::Instance().SendEvent("dev", engine::AnalyticsParameters{{"k", 1}}, AnalyticsType::Editor);

  EXPECT_TRUE(Fake().Events().empty());
}

TEST_F(AuthoredAnalyticsTest, WithoutAnEngineServiceEventsAreDroppedQuietly) {
  // Takes the service away from the engine, as on a platform that has none. The fake object itself
  // lives on, so the checks below can show that nothing still reaches it.
  world.GetEngine().SetService<engine::Analytics>(nullptr);
  testing_support::ScopedLogCapture log;

  // A level finish both sends and flushes, so each path has to cope with the missing service.
  AnalyticsManager::Instance().SendLevelFinish("Level 1", 10, true);

  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Fake().Events().empty());
  EXPECT_EQ(Fake().Flushes(), 0);
}

TEST(EditorAnalyticsTest, LogsEachEventWithItsParametersInOrder) {
  struct Case {
    const char* name;
    std::optional<engine::AnalyticsParameters> parameters;
    std::string line;
  };
  // Parameters follow the order they were given in (b, a, c), not the alphabet, and a bool is
  // written as a word. An empty map still adds the line break after the event, which the form
  // without parameters leaves out.
  const Case cases[] = {
      {"bare", std::nullopt, "Send event <color=green>e</color>"},
      {"empty map", engine::AnalyticsParameters{}, "Send event <color=green>e</color>\n"},
      {"mixed values",
       engine::AnalyticsParameters{{"b", std::string("x")}, {"a", 3}, {"c", true}},
       "Send event <color=green>e</color>\n<color=blue>b : x</color>\n<color=blue>a : 3</color>\n"
       "<color=blue>c : true</color>\n"},
  };
  EditorAnalyticsImplementation editor;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::ScopedLogCapture log;
    if (c.parameters) {
      editor.SendEvent("e", *c.parameters);
    } else {
      editor.SendEvent("e");
    }
    // Flushing must log nothing: the count of one line below covers the event and the flush
    // together.
    editor.ForceSendAll();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, c.line);
  }
}

}  // namespace
