// Interface texts in the device's language: tables parsed as authored, the
// language chosen once with English as the fallback, escapes and case, and
// labels that follow the table and their values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/text.h"
#include "localization/localization_manager.h"
#include "localization/localization_table.h"
#include "localization/localized_text.h"
#include "localization/utf8.h"
#include "support/log_capture.h"
#include "support/set_field.h"
#include "support/test_world.h"

namespace {

using testing_support::ScopedLogCapture;

// The same rows are parsed with LF and with CRLF endings, and both must give the same table.
// "shop" has no tab and "three" has two, so neither line makes an entry. That leaves "Play" and
// "Empty", which is the expected size of 2.
TEST(LocalizationTable, ParsesEntriesAndIgnoresEverythingElse) {
  const LocalizationTable lf = ParseLocalizationTable("Play\tPLAY\nshop\nthree\tfields\there\nPlay\tGO\nEmpty\t\n");
  const LocalizationTable crlf = ParseLocalizationTable("Play\tPLAY\r\nshop\r\nthree\tfields\there\r\nPlay\tGO\r\nEmpty\t\r\n");
  for (const LocalizationTable* table : {&lf, &crlf}) {
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(table->at("Play"), "GO") << "a later key replaces the earlier";
    // A key followed by a tab and nothing else is still an entry. With CRLF endings this also
    // proves that the carriage return does not end up in the value.
    EXPECT_EQ(table->at("Empty"), "");
    EXPECT_FALSE(table->contains("three"));
  }
}

TEST(LocalizationTable, ResolvesEscapesAndKeepsUnknownOnes) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {
      {R"(two\nlines)", "two\nlines"},
      {R"(a\tb)", "a\tb"},
      {R"(back\\slash)", "back\\slash"},
      {R"(\u041F\u0443\u0441\u043a)", "Пуск"},
      {R"(\x41\{0\})", "A{0}"},
      {R"(\q stays)", "\\q stays"},
      {R"(\u12 short)", "\\u12 short"},
      {R"(\uZZZZ)", "\\uZZZZ"},
      {R"(ends\)", "ends\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveEscapes(c.stored), c.shown) << c.stored;
}

// The sample covers accented Latin, Greek and Cyrillic letters in both directions. The Chinese
// characters have no case and must pass through unchanged.
TEST(LocalizationTable, CasesLatinGreekAndCyrillic) {
  EXPECT_EQ(ToUpperUtf8("play égal ąę ĺň пуск ёж αβγ 开始"), "PLAY ÉGAL ĄĘ ĹŇ ПУСК ЁЖ ΑΒΓ 开始");
  EXPECT_EQ(ToLowerUtf8("PLAY ÉGAL ĄĘ ĹŇ ПУСК ЁЖ ΑΒΓ 开始"), "play égal ąę ĺň пуск ёж αβγ 开始");
  // Neither 0xFF nor 0xFE can occur in UTF-8. Each turns into its own U+FFFD, the bytes EF BF BD,
  // and the text after them is still put in upper case.
  EXPECT_EQ(ToUpperUtf8("\xff\xfe ok"), "\xEF\xBF\xBD\xEF\xBF\xBD OK") << "malformed bytes read as replacements";
}

// One run of the game over a folder of tables: its manager is made from the
// authored template on the first ask, on a device of the given language.
class LocalizationRun {
 public:
  // `tables`: language and table asset of each entry.
  LocalizationRun(engine::LanguageTag language, std::initializer_list<std::pair<const char*, const char*>> tables)
      : resources_(assets_.Path()) {
    // An ofstream does not create missing folders, so both must exist before Write and the
    // template below open their files.
    std::filesystem::create_directories(assets_.Path() + "/Resources/Localization");
    std::filesystem::create_directories(assets_.Path() + "/Resources/Prefabs");
    // The doubled backslash in TwoLines puts a backslash and an n into the file. A real line break
    // there would split the entry in two, and the rest would no longer belong to its key.
    Write("English", "Play\tPlay\nCoins\t{0} coins of {1}\nTwoLines\tone\\ntwo\nLoud\tgo now\n");
    Write("German", "Play\tSpielen\n");
    Write("Russian", "Play\tиграть\nLoud\tпуск\n");
    std::string entries;
    // Each pair becomes one JSON object, with a comma only from the second one on. The pair en and
    // Localization/English gives {"language": "en", "commonAsset": "Localization/English"}. An
    // asset named here need not have been written, which is how a missing table is set up.
    for (const auto& [tag, asset] : tables) {
      if (!entries.empty()) entries += ", ";
      entries += std::string(R"({"language": ")") + tag + R"(", "commonAsset": ")" + asset + R"("})";
    }
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anything can load it.
    std::ofstream(assets_.Path() + "/Resources/Prefabs/LocalizationManager.json")
        << R"({"name": "LocalizationManager", "components": [{"type": "LocalizationManager", "fields": )"
        << R"({"dataContainer": {"localizations": [)" << entries << "]}}}]}";
    // The resources and the device's language must both be in place before the first call to
    // Manager or Label. The manager is made on that first ask and picks its language then, so
    // setting them later would not change its choice.
    world_.GetEngine().SetService<engine::Resources>(&resources_);
    world_.GetPlatform().device.language = std::move(language);
  }
  // The engine holds a plain pointer to resources_, which is destroyed before world_. Handing the
  // world its own resources back keeps that pointer from dangling while the world shuts down.
  ~LocalizationRun() { world_.GetEngine().SetService<engine::Resources>(&world_.GetResources()); }

  LocalizationManager& Manager() { return LocalizationManager::I(); }

  // A label with a LocalizedText of `key`, as a screen template would carry it.
  engine::Text& Label(const std::string& key, CaseType caseType = CaseType::Original) {
    engine::SceneObject& object = world_.GetWorld().CreateObject("Label");
    // The object stays inactive while it is put together. Activating it at the end enables
    // LocalizedText with its key and case already set; otherwise it could look up its text before
    // it had a key.
    object.SetActive(false);
    engine::Text& text = object.AddComponent<engine::Text>();
    LocalizedText& localized = object.AddComponent<LocalizedText>();
    testing_support::SetField(localized, "localizationKey", key);
    testing_support::SetField(localized, "caseType", caseType);
    object.SetActive(true);
    return text;
  }

  testing_support::TestWorld& World() { return world_; }

 private:
  void Write(const std::string& name, const std::string& table) {
    std::ofstream(assets_.Path() + "/Resources/Localization/" + name + ".txt") << table;
  }

  // Declaration order matters here: resources_ is built from the path of assets_, so assets_ must
  // come first. Destruction runs the other way, so the folder outlives both the resources and the
  // world that use it.
  testing_support::TempFolder assets_;
  testing_support::TestWorld world_;
  engine::Resources resources_;
};

// At namespace scope the list's backing array lives as long as the program, so the runs can take
// it by value without their pairs going out of scope.
const std::initializer_list<std::pair<const char*, const char*>> kTables = {
    {"en", "Localization/English"}, {"de", "Localization/German"}, {"ru", "Localization/Russian"}};

TEST(Localization, TheDevicesLanguageElseEnglish) {
  // Only the language part decides the table: de with region AT and de with script Latn both find
  // the German one. No table is listed for fr, so that device gets the English text.
  const struct {
    engine::LanguageTag device;
    const char* shown;
  } cases[] = {{{"de", "", "AT"}, "Spielen"}, {{"ru", "", ""}, "играть"}, {{"fr", "", "FR"}, "Play"},
               {{"de", "Latn", ""}, "Spielen"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.device.language);
    // A new run for each case gives each device language a manager of its own, since a manager
    // keeps the language it chose first.
    LocalizationRun run(c.device, kTables);
    EXPECT_EQ(run.Label("Play").GetText(), c.shown);
  }
}

TEST(Localization, MissingKeysAndTablesShowTheKey) {
  {
    LocalizationRun run({"en", "", ""}, kTables);
    EXPECT_EQ(run.Manager().GetString("NoSuchKey"), "NoSuchKey");
    EXPECT_EQ(run.Manager().GetString("Play", static_cast<CaseType>(7)), "Play") << "an unknown case shows the key";
  }
  // Each row spoils the authored list in a different way: no English entry, two English entries,
  // and an entry whose table file was not written. The device speaks fr, which none of the rows
  // lists, so the lookup has to fall back to English and meet the problem.
  const struct {
    std::initializer_list<std::pair<const char*, const char*>> tables;
    const char* error;
  } broken[] = {
      {{{"de", "Localization/German"}}, "none in English"},
      {{{"en", "Localization/English"}, {"en", "Localization/German"}}, "more than one English table"},
      {{{"en", "Localization/Missing"}}, "no table 'Localization/Missing'"},
  };
  for (const auto& c : broken) {
    SCOPED_TRACE(c.error);
    // Capture begins before the run is built, so errors logged while the label's first ask makes
    // the manager are caught too.
    ScopedLogCapture log;
    LocalizationRun run({"fr", "", ""}, c.tables);
    // In the first case a manager that settled for the only table it has would show "Spielen"
    // here, not the key.
    EXPECT_EQ(run.Label("Play").GetText(), "Play");
    EXPECT_TRUE(log.Contains(c.error));
  }
}

TEST(Localization, LabelsResolveEscapesCaseAndValues) {
  LocalizationRun run({"en", "", ""}, kTables);
  EXPECT_EQ(run.Label("TwoLines").GetText(), "one\ntwo");
  EXPECT_EQ(run.Label("Loud", CaseType::Upper).GetText(), "GO NOW");

  engine::Text& coins = run.Label("Coins");
  // Label returns only the Text, so the LocalizedText is fetched from the object they share.
  LocalizedText& localized = *coins.GetSceneObject().GetComponent<LocalizedText>();
  // Values go in by position: {0} takes "5" and {1} takes "9". The label changes at once, with no
  // LocalizationUpdated needed.
  localized.AddValues({"5", "9"});
  EXPECT_EQ(coins.GetText(), "5 coins of 9");

  ScopedLogCapture log;
  // A second call replaces the earlier values and does not add to them. Had "9" been kept, {1}
  // would still find it and the label would read "5 coins of 9" again.
  localized.AddValues({"5"});
  EXPECT_EQ(coins.GetText(), "{0} coins of {1}") << "a missing value shows the text unformatted";
  EXPECT_TRUE(log.Contains("no value for {1}"));
}

TEST(Localization, EnabledLabelsFollowTheUpdateAndDisabledOnesStopListening) {
  LocalizationRun run({"en", "", ""}, kTables);
  engine::Text& label = run.Label("Play");
  // The label already shows "Play", so it is overwritten first. Only then does seeing "Play" again
  // prove that the event made it look its text up.
  label.SetText("changed");
  run.Manager().LocalizationUpdated.Invoke();
  EXPECT_EQ(label.GetText(), "Play");

  label.GetSceneObject().SetActive(false);
  // The text is overwritten again, and this time it must survive the event, because deactivating
  // the object ended the label's subscription.
  label.SetText("changed");
  run.Manager().LocalizationUpdated.Invoke();
  EXPECT_EQ(label.GetText(), "changed");
}

TEST(Localization, TheShippedTablesTranslateEveryEnglishKey) {
  testing_support::TestWorld world;
  const std::optional<std::string> english = world.GetResources().ReadText("Localization/English");
  ASSERT_TRUE(english);
  const LocalizationTable keys = ParseLocalizationTable(*english);
  // With no English keys the loop over them below would check nothing and still pass.
  EXPECT_FALSE(keys.empty());
  for (const char* language : {"Chinese", "Russian"}) {
    SCOPED_TRACE(language);
    const std::optional<std::string> table = world.GetResources().ReadText(std::string("Localization/") + language);
    ASSERT_TRUE(table);
    const LocalizationTable translated = ParseLocalizationTable(*table);
    // Finding each English key, together with equal sizes, means both tables hold the same set of
    // keys. A key that only the translation has fails the size check.
    for (const auto& [key, text] : keys) EXPECT_TRUE(translated.contains(key)) << key;
    EXPECT_EQ(translated.size(), keys.size());
  }
  // The language is set before the first I() in this world, because the manager settles on one
  // when it is made.
  world.GetPlatform().device.language = {"zh", "Hans", "CN"};
  EXPECT_EQ(LocalizationManager::I().GetString("Play"), "开始");
}

// A key the tables lack shows as the key itself, so every key a shipped label asks for is checked.
TEST(Localization, EveryKeyTheShippedInterfaceAsksForIsInTheTables) {
  testing_support::TestWorld world;
  const std::optional<std::string> english = world.GetResources().ReadText("Localization/English");
  ASSERT_TRUE(english);
  const LocalizationTable keys = ParseLocalizationTable(*english);
  // Counted so that the test cannot pass by finding no labels at all, for example after a folder
  // or a component type is renamed.
  int labels = 0;
  // A std::function, not a plain auto lambda, because the body calls itself by name for the
  // children. Components are checked before children, so the walk goes depth first through the
  // whole object tree.
  const std::function<void(const nlohmann::json&, const std::string&)> visit = [&](const nlohmann::json& object,
                                                                                  const std::string& file) {
    for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
      if (component.value("type", "") != "LocalizedText") continue;
      ++labels;
      const std::string key = component.value("fields", nlohmann::json::object()).value("localizationKey", "");
      EXPECT_TRUE(keys.contains(key)) << file << ": '" << key << "' on " << object.value("name", "");
    }
    for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) visit(child, file);
  };
  const std::filesystem::path resources = std::filesystem::path(testing_support::TestWorld::AssetsDir()) / "Resources";
  for (const char* folder : {"Screens", "Widgets", "Prefabs"}) {
    // directory_iterator throws on a folder that does not exist, so a missing one is skipped. Only
    // files directly inside each folder are visited, not those in subfolders.
    if (!std::filesystem::is_directory(resources / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(resources / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream file(entry.path());
      // With exceptions turned off, bad JSON comes back as a discarded value. The check below can
      // then name the file before it ends the test.
      const nlohmann::json object = nlohmann::json::parse(file, nullptr, false);
      ASSERT_FALSE(object.is_discarded()) << entry.path();
      visit(object, entry.path().filename().string());
    }
  }
  EXPECT_GT(labels, 0) << "the screens' labels are localized";
}

}  // namespace
