/*
 * Follows an AssetLink from its GUID to a path and on to the loaded asset, a copy of it and the
 * unload. ContentWorld fills a temporary assets folder with a GUID list, a scene template and a
 * settings asset, then switches the engine over to it, so the links resolve and load through real
 * files. An asynchronous load completes while the world is stepped, whereas a link that is already
 * loaded, or has no loadable path, calls back at once. The path rules need just the list and so
 * run without asset files.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "asset_link_world.h"
#include "core/utils/local_texts_settings.h"
#include "presentation/asset_links/asset_link.h"
#include "support/log_capture.h"

namespace {

using asset_link_test::LinkWorld;

// GUIDs by what they link to, so the guids text below reads as a table.
const std::string screenGuid = "00000000000000000000000000000001";
const std::string textsGuid = "00000000000000000000000000000002";
const std::string outsideGuid = "00000000000000000000000000000003";
const std::string escapeGuid = "00000000000000000000000000000004";
const std::string missingFileGuid = "00000000000000000000000000000005";

// The child lets a test see that a copy brings along the hierarchy and not just the root.
const char* const screenTemplate = R"({"name": "MenuScreen", "children": [{"name": "Panel"}]})";
const char* const textsAsset = R"({"type": "LocalTextsSettings", "fields": {"Play": "Go"}})";

struct ContentWorld : LinkWorld {
  ContentWorld() {
    Write("Resources/Screens/MenuScreen.json", screenTemplate);
    Write("Resources/Data/Texts.json", textsAsset);
    // Two entries have a file behind them. The other three are for links that cannot load: one
    // lies outside Resources, one climbs out of it with "..", and one names a file that is not
    // written.
    Write("StreamingAssets/guids", screenGuid + "Assets/Resources/Screens/MenuScreen.json\n" +  //
                                       textsGuid + "Assets/Resources/Data/Texts.json\n" +            //
                                       outsideGuid + "Assets/Art/Logo.png\n" +                       //
                                       escapeGuid + "Assets/Resources/../../secret.json\n" +         //
                                       missingFileGuid + "Assets/Resources/Screens/Gone.json\n");
    UseFolder();
  }
};

TEST(AssetLinkTest, PathRules) {
  struct Case {
    const char* name;
    std::string fullPath;
    std::string resourcePath;
    std::string linkName;
  };
  // Both parts end at a dot, even one in a folder name: "Assets/Resources/a.b/c" gives the
  // resource path "a" and the name "a", and a path without a dot gives neither. The name does not
  // depend on Resources, so "Assets/Art/Logo.png" is called Logo although its resource path is
  // empty.
  const Case cases[] = {
      {"screen template", "Assets/Resources/Screens/MenuScreen.json", "Screens/MenuScreen", "MenuScreen"},
      {"no Resources part", "Assets/Art/Logo.png", "", "Logo"},
      {"Resources is case-sensitive", "Assets/resources/Logo.png", "", "Logo"},
      {"file name without extension", "Assets/Resources/Screens/MenuScreen", "", ""},
      {"trailing slash", "Assets/Resources/Screens/", "", ""},
      {"dot only in a folder", "Assets/Resources/a.b/c", "a", "a"},
      {"first Resources counts", "Assets/Resources/Sub/Resources/X.json", "Sub/Resources/X", "X"},
      {"GUID not in the map", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A world for each row, because the GUID list is parsed once per engine run and a second row
    // would still see the first list.
    LinkWorld w;
    const std::string guid = "abcdefabcdefabcdefabcdefabcdef12";
    // The row without a path writes a lone line feed, so the list exists but has no entries. That
    // differs from having no file, which GuidMapper logs as an error.
    w.Write("StreamingAssets/guids", c.fullPath.empty() ? std::string("\n") : guid + c.fullPath + "\n");
    w.UseFolder();
    AssetLink link(guid);
    EXPECT_EQ(link.FullPath(), c.fullPath);
    EXPECT_EQ(link.ResourcePath(), c.resourcePath);
    EXPECT_EQ(link.Name(), c.linkName);
    EXPECT_EQ(link.IsResourceLink(), !c.resourcePath.empty());
  }
}

TEST(AssetLinkTest, TemplateLoadsCopiesAndUnloads) {
  ContentWorld w;
  AssetLink link(screenGuid);
  EXPECT_FALSE(link.IsLoaded());

  const LinkedAsset asset = link.GetAsset();
  ASSERT_TRUE(asset.templateAsset);
  // The result has one side for templates and one for data assets; a scene template must leave the
  // data side empty.
  EXPECT_FALSE(asset.dataAsset);
  EXPECT_TRUE(link.IsLoaded());

  const LinkedInstance instance = link.GetInstance();
  ASSERT_NE(instance.sceneObject, nullptr);
  EXPECT_EQ(instance.sceneObject->Name(), "MenuScreen(Clone)");
  EXPECT_EQ(instance.sceneObject->GetTransform().ChildCount(), 1u);

  link.Unload();
  EXPECT_FALSE(link.IsLoaded());
  EXPECT_NE(engine::Object::Resolve(instance.sceneObject->GetHandle()), nullptr) << "copies outlive the unload";
}

TEST(AssetLinkTest, UnloadDropsTheTemplateFromTheCacheOnceUnused) {
  ContentWorld w;
  // Fetched after ContentWorld has switched the engine over, so this is the cache the link loads
  // into and not the one the test world began with.
  engine::Resources& resources = *engine::Resources::TryCurrent();
  {
    AssetLink link(screenGuid);
    link.Load();
    ASSERT_TRUE(resources.IsLoaded("Screens/MenuScreen"));
    link.Dispose();
    EXPECT_FALSE(link.IsLoaded());
  }
  // Checked after the link itself is destroyed, so no reference held by the link can still keep
  // the template in the cache.
  EXPECT_FALSE(resources.IsLoaded("Screens/MenuScreen"));
}

TEST(AssetLinkTest, SettingsAssetLoadsCopiesAndUnloads) {
  ContentWorld w;
  engine::Resources& resources = *engine::Resources::TryCurrent();
  AssetLink link(textsGuid);

  const LinkedAsset asset = link.GetAsset();
  // The asset comes back under its base type, so the cast proves that the type named in the JSON
  // was the one created.
  auto texts = std::dynamic_pointer_cast<LocalTextsSettings>(asset.dataAsset);
  ASSERT_TRUE(texts);
  EXPECT_EQ(texts->Play, "Go");
  EXPECT_EQ(link.Name(), "Texts");

  const LinkedInstance copy = link.GetInstance();
  auto copiedTexts = std::dynamic_pointer_cast<LocalTextsSettings>(copy.dataAsset);
  ASSERT_TRUE(copiedTexts);
  // Equal contents are not enough: a copy that was the same object would let one user change the
  // asset for the others.
  EXPECT_NE(copiedTexts, texts);
  EXPECT_EQ(copiedTexts->Play, "Go");
  copiedTexts->Play = "Changed";
  EXPECT_EQ(texts->Play, "Go") << "the copy is its own object";

  texts.reset();
  link.Unload();
  EXPECT_FALSE(link.IsLoaded());
  EXPECT_FALSE(resources.IsLoaded("Data/Texts"));
}

TEST(AssetLinkTest, LinksThatCannotLoadDoNothing) {
  struct Case {
    const char* name;
    std::string guid;
    int errors;
    std::string errorFragment;
  };
  // Of these links just the one that leaves the Resources folder is logged. The others give empty
  // results in silence, so a caller has to check the result and not rely on the log.
  const Case cases[] = {
      {"outside Resources", outsideGuid, 0, ""},
      {"GUID not listed", "ffffffffffffffffffffffffffffffff", 0, ""},
      {"listed but the file is gone", missingFileGuid, 0, ""},
      {"escapes the Resources folder", escapeGuid, 1, "leaves the Resources folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ContentWorld w;
    AssetLink link(c.guid);
    testing_support::ScopedLogCapture capture;
    EXPECT_FALSE(link.GetAsset());
    EXPECT_FALSE(link.GetInstance());
    EXPECT_FALSE(link.IsLoaded());
    // Unloading a link that has loaded nothing must have no effect and log nothing.
    link.Unload();
    bool calledBack = false;
    link.LoadAsync([&] { calledBack = true; });
    // That a file is missing shows only when its load is tried, so this callback may come on a
    // later frame. The other links have no loadable path and must not make the caller wait.
    if (c.guid != missingFileGuid) {
      EXPECT_TRUE(calledBack) << "nothing to wait for: called back at once";
    }
    w.world.Step(2);
    EXPECT_TRUE(calledBack);
    EXPECT_FALSE(link.IsLoaded());
    EXPECT_EQ(capture.Errors(), c.errors * 3);  // GetAsset, GetInstance and LoadAsync each refuse
    if (!c.errorFragment.empty()) {
      EXPECT_TRUE(capture.Contains(c.errorFragment));
    }
  }
}

TEST(AssetLinkTest, AsynchronousLoadsCompleteOnALaterFrame) {
  ContentWorld w;
  AssetLink screen(screenGuid), texts(textsGuid);
  LinkedAsset gotScreen;
  LinkedInstance gotTexts;
  int calls = 0;
  screen.GetAssetAsync([&](const LinkedAsset& a) {
    gotScreen = a;
    ++calls;
  });
  texts.GetInstanceAsync([&](const LinkedInstance& i) {
    gotTexts = i;
    ++calls;
  });
  // Neither callback may run inside the call that asks for the load; both have to wait for the
  // world to step.
  EXPECT_EQ(calls, 0);

  // Three steps are a limit within which both loads must finish; the test does not fix the exact
  // frame.
  w.world.Step(3);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(gotScreen.templateAsset);
  EXPECT_TRUE(std::dynamic_pointer_cast<LocalTextsSettings>(gotTexts.dataAsset));
  EXPECT_TRUE(screen.IsLoaded());

  // Loaded already: no wait.
  bool again = false;
  screen.LoadAsync([&] { again = true; });
  EXPECT_TRUE(again);
}

TEST(AssetLinkTest, LinkDestroyedBeforeItsLoadCompletesIsNotCalledBack) {
  ContentWorld w;
  bool calledBack = false;
  {
    auto link = std::make_unique<AssetLink>(screenGuid);
    // The flag lives outside the block, so a callback that came after the link's end would still
    // be recorded.
    link->LoadAsync([&] { calledBack = true; });
    // A copy made while loading is a separate link with nothing pending.
    AssetLink copy = *link;
  }
  // The same number of steps completes a load in the test above, so a flag that stays false is not
  // due to stopping too early.
  w.world.Step(3);
  EXPECT_FALSE(calledBack);
}

}  // namespace
