// What a played match reports to analytics, read back from the journal the desktop
// back-end writes into the data folder: a won level with its x5 rewarded video and
// a lost level, each with the parameter names the dashboards expect.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_driver.h"
#include "support/test_world.h"

namespace {

using testing_support::GameDriver;
using testing_support::TempFolder;

const std::string kLevelKey = "\xE5\x85\xB3\xE5\x8D\xA1";  // the level parameter's name, as the dashboards spell it

std::vector<nlohmann::json> AnalyticsEvents(const std::string& journal) {
  std::vector<nlohmann::json> events;
  std::ifstream file(journal);
  for (std::string line; std::getline(file, line);) {
    nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (entry.is_object() && entry.value("source", "") == "analytics") events.push_back(std::move(entry));
  }
  return events;
}

std::set<std::string> ParameterNames(const nlohmann::json& event) {
  std::set<std::string> names;
  const nlohmann::json parameters = event.value("parameters", nlohmann::json::object());
  for (const auto& [name, value] : parameters.items()) names.insert(name);
  return names;
}

std::vector<nlohmann::json> Named(const std::vector<nlohmann::json>& events, const std::string& name) {
  std::vector<nlohmann::json> found;
  for (const nlohmann::json& event : events) {
    if (event.value("event", "") == name) found.push_back(event);
  }
  return found;
}

bool InMenu(const nlohmann::json& state) {
  return state.value("gameState", "") == "Menu" && GameDriver::Shows(state, "MenuScreen") &&
         !GameDriver::Shows(state, "ResultWinScreen");
}

struct PlayedLevel {
  std::string name;
  double startTime = 0.0;  // scaled game seconds, as the state line tells them
  double endTime = 0.0;
};

TEST(AnalyticsJournal, AWonAndALostLevelReportTheirEventsWithTheirParameters) {
  TempFolder folder;
  const std::string dataDir = folder.Path() + "/data";
  GameDriver game(dataDir, "41");

  // The first level is won and its reward taken with the rewarded video.
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  nlohmann::json state = game.State();
  ASSERT_EQ(state.value("gameState", ""), "Game") << game.Errors();
  PlayedLevel won{state.value("level", ""), state.value("time", 0.0), 0.0};
  game.Send("bot win 240");
  state = game.WaitFor([](const nlohmann::json& s) {
    return GameDriver::Shows(s, "ResultWinScreen") && !GameDriver::ButtonPath(s, "", "_specialRewardButton").empty();
  });
  ASSERT_FALSE(state.is_null()) << game.Errors();
  won.endTime = state.value("time", 0.0);
  game.Send("tap " + GameDriver::ButtonPath(state, "", "_specialRewardButton"));
  ASSERT_FALSE(game.WaitFor(InMenu, 240, 15).is_null()) << game.Errors();

  // The second is lost.
  ASSERT_TRUE(game.StartLevel()) << game.Errors();
  state = game.State();
  PlayedLevel lost{state.value("level", ""), state.value("time", 0.0), 0.0};
  game.Send("bot die 90");
  state = game.WaitFor([](const nlohmann::json& s) { return GameDriver::Shows(s, "ResultLoseScreen"); });
  ASSERT_FALSE(state.is_null()) << game.Errors();
  lost.endTime = state.value("time", 0.0);
  ASSERT_NE(won.name, lost.name);
  ASSERT_EQ(game.Quit(), 0) << game.Errors();

  const std::vector<nlohmann::json> events = AnalyticsEvents(dataDir + "/analytics.jsonl");
  const std::vector<nlohmann::json> starts = Named(events, "level_start");
  const std::vector<nlohmann::json> finishes = Named(events, "level_finish");
  ASSERT_EQ(starts.size(), 2u);
  ASSERT_EQ(finishes.size(), 2u);

  const std::vector<PlayedLevel> played = {won, lost};
  for (size_t i = 0; i < played.size(); ++i) {
    SCOPED_TRACE(played[i].name);
    EXPECT_EQ(ParameterNames(starts[i]), std::set<std::string>{kLevelKey});
    EXPECT_EQ(starts[i]["parameters"].value(kLevelKey, ""), played[i].name);

    const nlohmann::json& finish = finishes[i]["parameters"];
    EXPECT_EQ(ParameterNames(finishes[i]), (std::set<std::string>{kLevelKey, "time", "result"}));
    EXPECT_EQ(finish.value(kLevelKey, ""), played[i].name);
    ASSERT_TRUE(finish["time"].is_number_integer()) << finish.dump();
    EXPECT_GE(finish["time"].get<int>(), 0);
    // Whole seconds of play, within a second of what the state lines saw pass.
    EXPECT_LE(finish["time"].get<int>(), played[i].endTime - played[i].startTime + 1.0) << finish.dump();
    ASSERT_TRUE(finish["result"].is_boolean()) << finish.dump();
    EXPECT_EQ(finish["result"].get<bool>(), i == 0);
  }
  EXPECT_GT(finishes[0]["parameters"]["time"].get<int>(), 0) << "the bot needs some seconds to win";

  // Every event has its place: a level finishes after it started, the next starts after.
  std::vector<std::string> levelOrder;
  for (const nlohmann::json& event : events) {
    const std::string name = event.value("event", "");
    if (name == "level_start" || name == "level_finish") levelOrder.push_back(name);
  }
  EXPECT_EQ(levelOrder, (std::vector<std::string>{"level_start", "level_finish", "level_start", "level_finish"}));

  // The x5 offer: the video is found, starts and is watched to the end, between the two levels.
  std::vector<nlohmann::json> rewarded;
  int levelEvents = 0;
  for (const nlohmann::json& event : events) {
    const std::string name = event.value("event", "");
    if (name == "level_start" || name == "level_finish") ++levelEvents;
    if (name.rfind("video_ads_", 0) != 0) continue;
    SCOPED_TRACE(event.dump());
    EXPECT_EQ(ParameterNames(event), (std::set<std::string>{"ad_type", "placement", "result", "connection"}));
    const nlohmann::json& parameters = event["parameters"];
    EXPECT_TRUE(parameters["connection"].is_boolean());
    EXPECT_EQ(parameters.value("placement", "?"), "");
    if (parameters.value("ad_type", "") != "Rewarded") continue;
    rewarded.push_back(event);
    EXPECT_EQ(levelEvents, 2) << "the video is offered on the first level's win screen";
  }
  ASSERT_EQ(rewarded.size(), 3u);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"video_ads_available", "success"}, {"video_ads_started", "start"}, {"video_ads_watch", "watched"}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(rewarded[i].value("event", ""), expected[i].first);
    EXPECT_EQ(rewarded[i]["parameters"].value("result", ""), expected[i].second);
  }
}

}  // namespace
