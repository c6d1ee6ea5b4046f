/*
 * Checks what the desktop platform reports about its device, together with the free functions for
 * locale text, web addresses and launch flags. Most tests walk a table: SCOPED_TRACE names the
 * failing row, and where errors are counted a new ScopedLogCapture per row keeps the counts apart.
 * The store page test is different, because it starts a real child process: the facts object is
 * added to the engine and frames are stepped until no opener is left running. Clock, environment
 * and opener are passed in, so results do not depend on the machine's own settings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/desktop_device_facts.h"
#include "engine/platform/fake_device_facts.h"
#include "engine/platform/launch_options.h"
#include "engine/platform/system_language.h"
#include "engine/platform/web_address.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::LanguageTag;
using testing_support::ScopedLogCapture;

engine::DesktopDeviceFactsSettings OpenerSettings(std::string opener) {
  engine::DesktopDeviceFactsSettings settings;
  settings.storeOpener = std::move(opener);
  return settings;
}

// The codeset and the @modifier are dropped, so "sr_RS@latin" yields no script; a script comes
// from the middle part of a tag such as "zh-Hant-TW". Case is normalised, "EN_us" giving en and
// US. "C" and "POSIX" name no language and yield nullopt, as do a dangling separator, a second
// region and a language part of the wrong length.
TEST(SystemLanguageTest, ParsesLocaleNamesAndTags) {
  struct Case {
    const char* text;
    std::optional<LanguageTag> expected;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", LanguageTag{"de", "", "DE"}},
      {"de_DE.UTF-8@euro", LanguageTag{"de", "", "DE"}},
      {"sr_RS@latin", LanguageTag{"sr", "", "RS"}},
      {"pt_BR", LanguageTag{"pt", "", "BR"}},
      {"en", LanguageTag{"en", "", ""}},
      {"EN_us", LanguageTag{"en", "", "US"}},
      {"pt-BR", LanguageTag{"pt", "", "BR"}},
      {"zh-Hant-TW", LanguageTag{"zh", "Hant", "TW"}},
      {"zh_CN.GB2312", LanguageTag{"zh", "", "CN"}},
      {"es-419", LanguageTag{"es", "", "419"}},
      {"fil_PH", LanguageTag{"fil", "", "PH"}},
      {"C", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"POSIX", std::nullopt},
      {"", std::nullopt},
      {"e", std::nullopt},
      {"english", std::nullopt},
      {"de_", std::nullopt},
      {"de_DE_DE", std::nullopt},
      {"12_DE", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::ParseLanguage(c.text), c.expected);
  }
}

// The order is override, LC_ALL, LC_MESSAGES, LANG. An empty variable is passed over, but "C"
// counts as set and ends the search: LC_ALL=C with LANG=ko_KR gives English, not Korean. An
// override that does not parse costs one logged error, and the variables then decide.
TEST(SystemLanguageTest, OverrideThenTheFirstSetVariableDecides) {
  using Variables = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::optional<std::string> override;
    Variables variables;
    LanguageTag expected;
    int errors;
  };
  const Case cases[] = {
      {"nothing set", std::nullopt, {}, {"en", "", ""}, 0},
      {"LANG only", std::nullopt, {{"LANG", "fr_FR.UTF-8"}}, {"fr", "", "FR"}, 0},
      {"LC_MESSAGES over LANG", std::nullopt, {{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}}, {"it", "", "IT"}, 0},
      {"LC_ALL over all", std::nullopt, {{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "ja_JP"}}, {"ja", "", "JP"}, 0},
      {"empty is unset", std::nullopt, {{"LC_ALL", ""}, {"LANG", "ko_KR"}}, {"ko", "", "KR"}, 0},
      {"C decides: English", std::nullopt, {{"LC_ALL", "C"}, {"LANG", "ko_KR"}}, {"en", "", ""}, 0},
      {"override wins", std::string("tr"), {{"LC_ALL", "ja_JP"}}, {"tr", "", ""}, 0},
      {"bad override ignored", std::string("klingon!"), {{"LANG", "nl_NL"}}, {"nl", "", "NL"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedLogCapture log;
    const Variables variables = c.variables;
    // A missing name gives nullopt while a variable set to nothing gives an empty string, so the
    // "empty is unset" row tests the resolver and not this lookup.
    const LanguageTag tag = engine::ResolveSystemLanguage(c.override, [&](const std::string& name) -> std::optional<std::string> {
      auto it = variables.find(name);
      if (it == variables.end()) return std::nullopt;
      return it->second;
    });
    EXPECT_EQ(tag, c.expected);
    EXPECT_EQ(log.Errors(), c.errors);
  }
}

TEST(WebAddressTest, PolicyTable) {
  struct Case {
    const char* url;
    bool loopbackAllowed;
    bool fetchable;
    bool storePage;
  };
  const Case cases[] = {
      {"https://store.example.com/app?id=1", false, true, true},
      {"HTTPS://Store.Example.com", false, true, true},
      {"https://[::1]:8443/x", false, true, true},
      {"http://store.example.com/app", false, false, false},
      {"http://127.0.0.1:8080/x", false, false, false},
      {"http://127.0.0.1:8080/x", true, true, false},
      {"http://localhost/x", true, true, false},
      {"http://[::1]:9/x", true, true, false},
      {"http://10.0.0.1/x", true, false, false},
      {"https://user@store.example.com/", false, false, false},
      {"https://store.example.com/a b", false, false, false},
      {"https://store.example.com/\n", false, false, false},
      {"https://:443/", false, false, false},
      {"https://host:0/", false, false, false},
      {"https://host:99999/", false, false, false},
      {"https://host:/", false, false, false},
      {"javascript:alert(1)", false, false, false},
      {"file:///etc/passwd", false, false, false},
      {"--help", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    ScopedLogCapture log;
    // An empty refusal text means the address may be fetched.
    EXPECT_EQ(engine::WebAddressRefusal(c.url, c.loopbackAllowed).empty(), c.fetchable);
    EXPECT_EQ(engine::AcceptStorePageAddress(c.url), c.storePage);
    // Both checks run under the same capture, yet a row refused by both expects one error: the
    // store page check logs its refusal, and WebAddressRefusal just returns its text.
    EXPECT_EQ(log.Errors(), c.storePage ? 0 : 1);
  }
}

TEST(DesktopDeviceFactsTest, ScreenSafeAreaLanguageAndDates) {
  testing_support::TestWorld world;
  world.GetInput().SetWindowSize({640, 960});
  // 23:30 UTC on 31 March plus an offset of 7200 s is 01:30 on 1 April, so local and UTC dates
  // differ in day and month.
  engine::ManualCalendarClock clock(*engine::DateTime::FromCalendar(2024, 3, 31, 23, 30), 2 * 3600);
  engine::DesktopDeviceFactsSettings settings;
  settings.notchInset = engine::DesktopDeviceFacts::kSimulatedNotchInset;
  settings.environment = [](const std::string& name) -> std::optional<std::string> {
    if (name == "LANG") return "pt_BR.UTF-8";
    return std::nullopt;
  };
  engine::DesktopDeviceFacts facts(world.GetInput(), clock, settings);
  EXPECT_EQ(facts.ScreenSize(), glm::ivec2(640, 960));
  EXPECT_EQ(facts.SafeAreaInsets(), (engine::ScreenInsets{0, engine::DesktopDeviceFacts::kSimulatedNotchInset, 0, 0}));
  EXPECT_EQ(facts.SystemLanguage(), (LanguageTag{"pt", "", "BR"}));
  EXPECT_EQ(facts.LocalNow(), *engine::DateTime::FromCalendar(2024, 4, 1, 1, 30));  // the local day has turned
  EXPECT_EQ(facts.UtcNow().Day(), 31);
}

TEST(DesktopDeviceFactsTest, StorePageOpenerRunsWithTheAddressAsItsOnlyArgument) {
  testing_support::TempFolder folder;
  const std::string script = folder.Path() + "/opener.sh";
  const std::string record = folder.Path() + "/args";
  {
    // Writes its arguments one a line: proves no shell split or expanded the address.
    std::ofstream out(script);
    // The quoted "$@" keeps each argument whole, so an address split on the way would show up as
    // several lines. Appending with >> also makes a second run of the script visible.
    out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << record << "'; done\n";
  }
  // The script is started directly and so needs the execute bit. The block above has already
  // closed the stream: the text is written out, and Linux can refuse to execute a file that is
  // still open for writing.
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  testing_support::TestWorld world;
  engine::ManualCalendarClock clock;
  engine::DesktopDeviceFacts facts(world.GetInput(), clock, OpenerSettings(script));
  world.GetEngine().AddSystem(facts);
  // A shell would act on the ampersand, semicolon, $( ) and backticks; the recorded line must
  // equal this text byte for byte.
  const std::string url = "https://store.example.com/app?id=1&x=$(reboot);`id`";
  ASSERT_TRUE(facts.OpenStorePage(url));
  {
    // The capture covers just the refused call. That call must not start the opener either, or the
    // record would hold a second line.
    ScopedLogCapture log;
    EXPECT_FALSE(facts.OpenStorePage("http://store.example.com/app"));
    EXPECT_EQ(log.Errors(), 1);
  }
  // The opener is a separate process that ends in its own time, so the loop waits on real time,
  // with ten seconds as the bound, while frames give the facts the chance to notice its exit.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (facts.OpenersRunning() > 0 && std::chrono::steady_clock::now() < end) {
    world.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(facts.OpenersRunning(), 0u);  // reaped, no zombie left
  std::ifstream in(record);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, std::vector<std::string>{url});
  // The facts object is declared after the world and is destroyed first, so it has to leave the
  // engine before that.
  world.GetEngine().RemoveSystem(facts);
}

// The address passes the policy, so the refusal comes from failing to start the program. It is
// known inside the call, with no frame stepped.
TEST(DesktopDeviceFactsTest, MissingOpenerIsOneError) {
  testing_support::TestWorld world;
  engine::ManualCalendarClock clock;
  engine::DesktopDeviceFacts facts(world.GetInput(), clock, OpenerSettings("/nonexistent/cutline-opener"));
  ScopedLogCapture log;
  EXPECT_FALSE(facts.OpenStorePage("https://store.example.com/app"));
  EXPECT_EQ(log.Errors(), 1);
}

// The fake applies the address policy too: a refused page returns false, logs one error and is
// left out of the record.
TEST(FakeDeviceFactsTest, RecordsOnlyAcceptedStorePages) {
  engine::FakeDeviceFacts facts;
  ScopedLogCapture log;
  EXPECT_TRUE(facts.OpenStorePage("https://store.example.com/a"));
  EXPECT_FALSE(facts.OpenStorePage("market://details?id=x"));
  EXPECT_EQ(facts.OpenedPages(), std::vector<std::string>{"https://store.example.com/a"});
  EXPECT_EQ(log.Errors(), 1);
}

TEST(LaunchOptionsTest, PlatformFlagsAreTakenOutAndTheRestKept) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    bool ok;
    std::vector<std::string> rest;
    std::optional<std::string> language;
    std::optional<std::string> category;
    bool notch;
  };
  // A flag takes its value from the next argument or after an equals sign. A missing or empty
  // value is an error, and names must match in full, so "--languages" stays in the list.
  const Case cases[] = {
      {"none", {"--headless", "--frames", "5"}, true, {"--headless", "--frames", "5"}, {}, {}, false},
      {"all", {"--language", "de", "--headless", "--from-notification=daily", "--notch"}, true, {"--headless"}, "de", "daily", true},
      {"equals form", {"--language=pt-BR"}, true, {}, "pt-BR", {}, false},
      {"missing value", {"--headless", "--language"}, false, {}, {}, {}, false},
      {"empty value", {"--from-notification="}, false, {}, {}, {}, false},
      {"look-alike kept", {"--languages", "x"}, true, {"--languages", "x"}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call removes the flags it knows from this vector in place, so each row works on its own
    // copy.
    std::vector<std::string> arguments = c.arguments;
    engine::PlatformLaunchOptions options;
    std::string error;
    EXPECT_EQ(engine::TakePlatformLaunchOptions(arguments, options, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    // After a failure the arguments and options are not compared, which is why failing rows leave
    // those columns blank.
    if (!c.ok) continue;
    EXPECT_EQ(arguments, c.rest);
    EXPECT_EQ(options.language, c.language);
    EXPECT_EQ(options.notificationCategory, c.category);
    EXPECT_EQ(options.notch, c.notch);
  }
}

}  // namespace
