/*
 * Reports events through the desktop analytics, attribution and social classes and checks what
 * reaches the shared journal file, one JSON object per line. The reporters hand their lines to an
 * AnalyticsJournal, which holds them in memory until it is flushed, becomes full or is destroyed.
 * Tests therefore flush or end the journal's scope before they read the file back. A manual clock
 * fixes the time stamps, and each test has its own temporary folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/analytics_journal.h"
#include "engine/platform/desktop_analytics.h"
#include "engine/platform/desktop_attribution.h"
#include "engine/platform/desktop_social.h"
#include "engine/storage/posix_file_system.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace {

using engine::AnalyticsJournal;
using testing_support::ScopedLogCapture;

class AnalyticsTest : public ::testing::Test {
 protected:
  // A file that does not exist reads as empty text, so a check before the first flush holds
  // whether or not the file was created.
  std::string FileText() const {
    std::ifstream in(folder.Path() + "/analytics.jsonl", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Parsing throws on a broken line, so a test that reads the file this way also proves that each
  // line is complete JSON. The ordered type keeps the keys as written, which the comparison of
  // dumped text relies on.
  std::vector<nlohmann::ordered_json> Lines() const {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(FileText());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
  }

  testing_support::TempFolder folder;
  engine::PosixFileSystem fileSystem;
  engine::ManualCalendarClock clock{*engine::DateTime::FromCalendar(2024, 5, 6, 7, 8, 9)};
};

TEST_F(AnalyticsTest, EventsAreBufferedThenWrittenOneLineEachInOrder) {
  AnalyticsJournal journal(folder.Path(), fileSystem, clock);
  engine::DesktopAnalytics analytics(journal);
  // The parameter's name has bytes outside ASCII and must come back from the file unchanged.
  analytics.ReportEvent("level_start", {{"\xE5\x85\xB3\xE5\x8D\xA1", std::string("Level 3")}});
  analytics.ReportEvent("video_ads_watch", {{"result", std::string("watched")}, {"time", 42}, {"connection", true}});
  analytics.ReportEvent("app_open");
  EXPECT_EQ(FileText(), "");
  EXPECT_EQ(journal.PendingLines(), 3u);

  analytics.Flush();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["time"], "2024-05-06T07:08:09.000000Z");
  EXPECT_EQ(lines[0]["source"], "analytics");
  EXPECT_EQ(lines[0]["event"], "level_start");
  EXPECT_EQ(lines[0]["parameters"]["\xE5\x85\xB3\xE5\x8D\xA1"], "Level 3");
  const auto& parameters = lines[1]["parameters"];
  EXPECT_EQ(parameters.dump(), R"({"result":"watched","time":42,"connection":true})");  // order and types kept
  // An event without parameters leaves the key out altogether and does not write an empty object.
  EXPECT_FALSE(lines[2].contains("parameters"));
}

TEST_F(AnalyticsTest, JournalAppendsAcrossRunsAndFlushesAtExitAndWhenFull) {
  {
    AnalyticsJournal journal(folder.Path(), fileSystem, clock);
    // The reporter is a temporary and is gone at the end of this line; the event lives on in the
    // journal, whose destructor writes it.
    engine::DesktopAnalytics(journal).ReportEvent("first_run");
  }  // the end of the run flushes
  ASSERT_EQ(Lines().size(), 1u);

  // A crash mid-write leaves a torn line; the next run drops it instead of gluing to it.
  std::ofstream(folder.Path() + "/analytics.jsonl", std::ios::app) << "{\"torn\":";
  AnalyticsJournal journal(folder.Path(), fileSystem, clock);
  engine::DesktopAnalytics analytics(journal);
  // Exactly kFlushLines events: the last one fills the buffer and makes the journal write without
  // a call to Flush.
  for (size_t i = 0; i < AnalyticsJournal::kFlushLines; ++i) analytics.ReportEvent("tick", {{"i", static_cast<int>(i)}});
  EXPECT_EQ(journal.PendingLines(), 0u);
  const auto lines = Lines();
  // The first run's line plus the ticks. The torn text adds no line, and had it stayed, Lines
  // would have thrown on it.
  ASSERT_EQ(lines.size(), 1 + AnalyticsJournal::kFlushLines);
  EXPECT_EQ(lines[0]["event"], "first_run");
  EXPECT_EQ(lines.back()["parameters"]["i"], static_cast<int>(AnalyticsJournal::kFlushLines) - 1);
}

TEST_F(AnalyticsTest, UnwritableFolderKeepsLinesAndReportsOnce) {
  ScopedLogCapture log;
  const std::string blocked = folder.Path() + "/file";
  std::ofstream(blocked) << "x";  // a file where the folder should be
  AnalyticsJournal journal(blocked + "/sub", fileSystem, clock);
  engine::DesktopAnalytics analytics(journal);
  analytics.ReportEvent("a");
  // Two failed attempts in a row: the event stays pending for a later try, while the error is
  // logged only the first time.
  analytics.Flush();
  analytics.Flush();
  EXPECT_EQ(journal.PendingLines(), 1u);
  EXPECT_EQ(log.Errors(), 1);
  // The destructor's flush fails quietly too.
}

TEST_F(AnalyticsTest, AttributionLogsItsStartButNeverTheKey) {
  const std::string key = "dev-key-0123456789";
  ScopedLogCapture log;
  {
    AnalyticsJournal journal(folder.Path(), fileSystem, clock);
    engine::DesktopAttribution attribution(journal);
    // Starting before Initialize logs an error and writes nothing to the journal.
    attribution.Start();
    EXPECT_EQ(log.Errors(), 1);
    attribution.Initialize(key, "id123");
    attribution.Start();
    // A repeated start has no effect, so one log message and one journal line are expected from
    // the three calls.
    attribution.Start();
  }
  EXPECT_EQ(log.CountContaining("Attribution started"), 1);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
  // Read after the inner block has ended, since the journal writes its line on destruction.
  const std::string file = FileText();
  EXPECT_EQ(file.find(key), std::string::npos);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["source"], "attribution");
  EXPECT_EQ(lines[0]["appId"], "id123");
}

TEST_F(AnalyticsTest, SocialCompletesInALaterFrame) {
  testing_support::TestWorld world;
  AnalyticsJournal journal(folder.Path(), fileSystem, clock);
  engine::DesktopSocial social(journal);
  world.GetEngine().AddSystem(social);
  {
    ScopedLogCapture log;
    // Too early, so it is an error and leaves no line; the file ends up with only the later
    // activation.
    social.ReportActivation();
    EXPECT_EQ(log.Errors(), 1);
  }
  std::vector<bool> seen;
  // The callback reads the state itself, so the recorded true shows that initialising was complete
  // before the callback ran.
  social.Initialize([&] { seen.push_back(social.IsInitialized()); });
  EXPECT_TRUE(seen.empty());
  world.Step();
  EXPECT_EQ(seen, std::vector<bool>{true});
  social.ReportActivation();
  // The callback never runs inside the call, even when there is nothing left to do, so callers can
  // rely on the same order both times.
  social.Initialize([&] { seen.push_back(social.IsInitialized()); });  // already up: still a later frame
  EXPECT_EQ(seen.size(), 1u);
  world.Step();
  EXPECT_EQ(seen.size(), 2u);
  journal.Flush();
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["source"], "social");
  EXPECT_EQ(lines[0]["event"], "activate_app");
  // The local social object is destroyed before the world, so the engine must let go of it first.
  world.GetEngine().RemoveSystem(social);
}

}  // namespace
