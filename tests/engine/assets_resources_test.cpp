/*
 * Exercises loading by resource path: caching, delayed loads, unloading, path checks and plain
 * text. Tests write files through the fixture and ask resources_ for them by a path relative to
 * Resources and without the extension. The cache is the state that matters: once loaded, a path
 * gives the same shared object until it is unloaded, so a rewritten file is read again only after
 * that. Asynchronous requests finish inside world_.Step(). The last test leaves the fixture's
 * files aside and loads the shipped content through a TestWorld of its own.
 */
#include "assets_test_types.h"

namespace {

using testing_support::ScopedLogCapture;

// Loading Data/Game also loads what its fields name, so the template and the second settings file
// are there without being asked for.
TEST_F(AssetsTest, LoadsSettingsByPathAndSharesThem) {
  WriteResource("Data/Game", R"({"type": "AssetsTestSettings",
      "fields": {"_speed": 2, "_names": ["a", "b"], "_prefab": {"template": "Prefabs/P"}, "_next": {"asset": "Data/Next"}}})");
  WriteResource("Data/Next", R"({"type": "AssetsTestSettings", "fields": {"_speed": 5}})");
  WriteResource("Prefabs/P", R"({"name": "P"})");
  ScopedLogCapture log;
  auto settings = resources_.Load<AssetsTestSettings>("Data/Game");
  ASSERT_TRUE(settings);
  EXPECT_EQ(log.Lines().size(), 0u);
  // The name is the last part of the resource path.
  EXPECT_EQ(settings->Name(), "Game");
  EXPECT_EQ(settings->ResourcePath(), "Data/Game");
  EXPECT_FLOAT_EQ(settings->_speed, 2.0f);
  EXPECT_EQ(settings->_names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(settings->_prefab, resources_.LoadTemplate("Prefabs/P"));
  ASSERT_TRUE(settings->_next);
  EXPECT_FLOAT_EQ(settings->_next->_speed, 5.0f);
  // Compares pointers: a second load, even through the base class DataAsset, has to return the
  // same object and not an equal one.
  EXPECT_EQ(resources_.Load<AssetsTestSettings>("Data/Game"), settings);
  EXPECT_EQ(resources_.Load<engine::DataAsset>("Data/Game"), settings);
  EXPECT_EQ(&engine::Resources::Current(), &resources_);
}

// A miss is an ordinary answer and logs nothing, whether the file is absent or holds another kind
// or class. Code that tries one kind after another relies on this. The two loads at the end show
// that asking for the wrong kind first doesn't spoil the path for the right one.
TEST_F(AssetsTest, MissingOrOtherKindGivesNullQuietly) {
  WriteResource("Data/Game", R"({"type": "AssetsTestSettings"})");
  WriteResource("Prefabs/P", R"({"name": "P"})");
  ScopedLogCapture log;
  EXPECT_FALSE(resources_.Load<AssetsTestSettings>("Data/Missing"));
  EXPECT_FALSE(resources_.LoadTemplate("Prefabs/Missing"));
  EXPECT_FALSE(resources_.Load<AssetsTestOtherSettings>("Data/Game"));
  EXPECT_FALSE(resources_.LoadTemplate("Data/Game"));
  EXPECT_FALSE(resources_.Load<AssetsTestSettings>("Prefabs/P"));
  EXPECT_TRUE(resources_.Load<AssetsTestSettings>("Data/Game"));
  EXPECT_TRUE(resources_.LoadTemplate("Prefabs/P"));
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(AssetsTest, MalformedSettingsLogOnceAndFallBack) {
  struct Case {
    const char* name;
    std::string text;
    // Whether a settings object comes back in spite of the error.
    bool loads;
    std::string fragment;
  };
  const std::vector<Case> cases = {
      {"bad JSON", R"({"type": "AssetsTestSettings", )", false, "S.json: not valid JSON"},
      {"unknown class", R"({"type": "NoSuchSettings"})", false, "S.json: type: unknown settings class \"NoSuchSettings\""},
      {"component class", R"({"type": "AssetsTestProbe"})", false, "unknown settings class \"AssetsTestProbe\""},
      {"type not a string", R"({"type": 3})", false, "S.json: type: expected a settings class name"},
      {"wrong field", R"({"type": "AssetsTestSettings", "fields": {"_speed": []}})", true,
       "S.json: fields._speed: expected a number, got an array"},
      {"includes itself", R"({"type": "AssetsTestSettings", "fields": {"_next": {"asset": "Data/S"}}})", true,
       "includes itself"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteResource("Data/S", c.text);
    // All rows use the same path, so the previous row's result has to leave the cache or the new
    // text would not be read.
    resources_.Unload("Data/S");
    ScopedLogCapture log;
    auto asset = resources_.Load<AssetsTestSettings>("Data/S");
    resources_.Load<AssetsTestSettings>("Data/S");  // a second load reports nothing new
    EXPECT_EQ(static_cast<bool>(asset), c.loads);
    EXPECT_GE(log.Errors(), 1);
    EXPECT_TRUE(log.Contains(c.fragment)) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains(ResourceFile("Data/S")));
    if (asset) {
      // 1 is the default speed: one of the loading rows gives a bad value for it and the other
      // doesn't set it.
      EXPECT_FLOAT_EQ(asset->_speed, 1.0f);
    }
  }
}

// The loop runs through both kinds of file: the template names the settings and the settings name
// the template. Detecting it takes a check that spans templates and settings, not one for each
// kind.
TEST_F(AssetsTest, TemplateIncludingItselfIsCutOff) {
  WriteResource("Data/Loop", R"({"type": "AssetsTestSettings", "fields": {"_prefab": {"template": "Prefabs/Loop"}}})");
  WriteResource("Prefabs/Loop", R"({"components": [{"type": "AssetsTestEverything",
      "fields": {"_settings": {"asset": "Data/Loop"}}}]})");
  ScopedLogCapture log;
  auto tpl = resources_.LoadTemplate("Prefabs/Loop");
  ASSERT_TRUE(tpl);
  EXPECT_TRUE(log.Contains("includes itself"));
  engine::Instantiate(*tpl);
}

TEST_F(AssetsTest, PathsMustStayInsideTheAssetsFolder) {
  // Both files exist, so "../secret" and "./ok" would find something if they were followed. A null
  // result alone would prove little if there were nothing to find.
  WriteFile("secret.json", R"({"name": "Secret"})");
  WriteFile("Resources/ok.json", R"({"name": "Ok"})");
  for (const char* path : {"../secret", "/etc/passwd", "Prefabs/../../secret", "./ok", "a//b", "a\\b", ""}) {
    SCOPED_TRACE(path);
    ScopedLogCapture log;
    EXPECT_FALSE(resources_.LoadTemplate(path));
    EXPECT_FALSE(resources_.Load<AssetsTestSettings>(path));
    EXPECT_FALSE(resources_.ReadStreamingText(path));
    EXPECT_FALSE(resources_.ReadText(path));
    // One error for each of the four calls above. Unlike a missing file, a refused path is never
    // quiet.
    EXPECT_EQ(log.Errors(), 4);
    EXPECT_TRUE(log.Contains("refused path"));
  }
  // The same file loads under its plain path, so "./ok" was refused for its spelling.
  EXPECT_TRUE(resources_.LoadTemplate("ok"));
}

// Streaming files are asked for by their exact name, while ReadText looks under Resources and
// leaves out the .txt. A missing file gives an empty result in both cases, and tabs and line ends
// come back unchanged.
TEST_F(AssetsTest, ReadsStreamingFilesAndTextAssetsAsText) {
  WriteFile("StreamingAssets/guids", "0123\nabc\n");
  EXPECT_EQ(resources_.StreamingAssetsPath(), assets_.Path() + "/StreamingAssets");
  EXPECT_EQ(resources_.ReadStreamingText("guids"), "0123\nabc\n");
  EXPECT_FALSE(resources_.ReadStreamingText("missing"));
  WriteFile("Resources/Localization/English.txt", "Play\tPLAY\n");
  EXPECT_EQ(resources_.ReadText("Localization/English"), "Play\tPLAY\n");
  EXPECT_FALSE(resources_.ReadText("Localization/French"));
}

TEST_F(AssetsTest, AsyncLoadsCompleteOnALaterFrame) {
  WriteResource("Prefabs/P", R"({"name": "P"})");
  WriteResource("Data/Game", R"({"type": "AssetsTestSettings"})");
  std::shared_ptr<const engine::Template> gotTemplate;
  std::shared_ptr<AssetsTestSettings> gotSettings;
  int calls = 0;
  auto templateRequest = resources_.LoadTemplateAsync("Prefabs/P", [&](auto t) { gotTemplate = t, ++calls; });
  auto assetRequest = resources_.LoadAsync<AssetsTestSettings>("Data/Game", [&](auto s) { gotSettings = s, ++calls; });
  // A failed load still completes and calls back, with null, so a caller waiting for it isn't left
  // hanging.
  auto missing = resources_.LoadAsync<AssetsTestSettings>("Data/Missing", [&](auto s) {
    EXPECT_FALSE(s);
    ++calls;
  });
  // Nothing may happen inside the asking call itself: no callback has run and the template isn't
  // in the cache until the world steps.
  EXPECT_FALSE(templateRequest->IsDone());
  EXPECT_FALSE(assetRequest->IsDone());
  EXPECT_FALSE(resources_.IsLoaded("Prefabs/P"));
  EXPECT_EQ(calls, 0);

  world_.Step();
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(templateRequest->IsDone());
  // The request, the callback and a later direct load all give the same object.
  EXPECT_EQ(templateRequest->GetTemplate(), gotTemplate);
  EXPECT_EQ(gotTemplate, resources_.LoadTemplate("Prefabs/P"));
  EXPECT_EQ(assetRequest->Asset(), gotSettings);
  EXPECT_TRUE(gotSettings);
  EXPECT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Asset());
}

TEST_F(AssetsTest, LoadAskedDuringACallbackWaitsForTheNextFrame) {
  WriteResource("Prefabs/P", R"({"name": "P"})");
  std::shared_ptr<const engine::LoadRequest> second;
  // The callback runs inside Step and asks again. If that request were served in the same frame, a
  // callback that keeps asking could hold the frame forever. The outer request's handle is dropped
  // at once, and its callback still has to run.
  resources_.LoadTemplateAsync("Prefabs/P", [&](auto) { second = resources_.LoadTemplateAsync("Prefabs/P"); });
  world_.Step();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second->IsDone());
  world_.Step();
  EXPECT_TRUE(second->IsDone());
  EXPECT_TRUE(second->GetTemplate());
}

TEST_F(AssetsTest, UnloadAndUnloadUnused) {
  WriteResource("Data/Held", R"({"type": "AssetsTestSettings"})");
  WriteResource("Data/Dropped", R"({"type": "AssetsTestSettings"})");
  WriteResource("Prefabs/P", R"({"components": [{"type": "AssetsTestEverything",
      "fields": {"_settings": {"asset": "Data/ViaTemplate"}}}]})");
  WriteResource("Data/ViaTemplate", R"({"type": "AssetsTestSettings"})");

  // Only this result is kept in a variable; the next two loads are held by nothing but the cache.
  auto held = resources_.Load<AssetsTestSettings>("Data/Held");
  resources_.Load<AssetsTestSettings>("Data/Dropped");
  resources_.LoadTemplate("Prefabs/P");
  EXPECT_TRUE(resources_.IsLoaded("Data/ViaTemplate"));

  // Data/ViaTemplate becomes unused only once Prefabs/P is gone, so a single call has to follow
  // such chains.
  resources_.UnloadUnusedAssets();
  EXPECT_TRUE(resources_.IsLoaded("Data/Held"));
  EXPECT_FALSE(resources_.IsLoaded("Data/Dropped"));
  EXPECT_FALSE(resources_.IsLoaded("Prefabs/P"));
  EXPECT_FALSE(resources_.IsLoaded("Data/ViaTemplate"));  // freed with the template that held it

  // Unlike UnloadUnusedAssets, this drops the path even though held still points to the object.
  resources_.Unload("Data/Held");
  EXPECT_FALSE(resources_.IsLoaded("Data/Held"));
  auto reloaded = resources_.Load<AssetsTestSettings>("Data/Held");
  EXPECT_NE(reloaded, held);  // holders keep the old one; a new load reads the file again
  EXPECT_FLOAT_EQ(held->_speed, 1.0f);
}

TEST(AssetsShippedContent, EveryShippedTemplateAndSettingsFileLoadsWithoutErrors) {
  testing_support::TestWorld world;
  const std::filesystem::path root = std::filesystem::path(testing_support::TestWorld::AssetsDir()) / "Resources";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "no shipped content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".json") continue;
    // Turns a file such as Resources/Prefabs/X.json into the resource path Prefabs/X, with forward
    // slashes on every platform.
    std::string path = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    SCOPED_TRACE(path);
    ScopedLogCapture log;
    // The file's kind isn't known here, so it is tried as a template first. This works only
    // because asking for the wrong kind logs nothing.
    const bool loaded = world.GetResources().LoadTemplate(path) || world.GetResources().Load<engine::DataAsset>(path);
    EXPECT_EQ(log.Errors(), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    // Catches a file that neither loader recognises, which would otherwise pass without a word.
    EXPECT_TRUE(loaded || log.Errors() > 0);
  }
}

}  // namespace
