#include "game_driver.h"

#include <sstream>

#include "authored_levels.h"

#include <algorithm>
#include <cctype>

namespace testing_support {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

GameDriver::GameDriver(const std::string& dataDir, const std::string& seed)
    : _game({"--headless", "--script", "-", "--data-dir", dataDir, "--seed", seed, "--assets", ScenarioAssetsDir()}) {}

void GameDriver::Send(const std::string& lines) { _game.Write(lines + "\n"); }

nlohmann::json GameDriver::State(std::chrono::milliseconds timeout) {
  Send("state");
  const std::optional<std::string> line = _game.ReadLine(timeout);
  if (!line) return nullptr;
  nlohmann::json state = nlohmann::json::parse(*line, nullptr, false);
  return state.is_object() ? state : nullptr;
}

std::string GameDriver::ButtonPath(const nlohmann::json& state, const std::string& kind, const std::string& field) {
  std::vector<std::string> paths;
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    if (button.value("kind", "") != kind) continue;
    // The screen's field names it; until the line carries fields, the object's name does.
    if (!field.empty() && button.value("field", "") != field &&
        Lower(button.value("path", "")).find(Lower(field.substr(1, field.size() - 7))) == std::string::npos) {
      continue;
    }
    paths.push_back(button.value("path", ""));
  }
  // On the menu the play button is told from the shop's by its name.
  for (const std::string& path : paths) {
    const std::string lower = Lower(path);
    if (lower.find("play") != std::string::npos || lower.find("start") != std::string::npos) return path;
  }
  for (const std::string& path : paths) {
    if (Lower(path).find("shop") == std::string::npos) return path;
  }
  return "";
}

bool GameDriver::Shows(const nlohmann::json& state, const std::string& screen) {
  const nlohmann::json screens = state.value("screens", nlohmann::json::array());
  if (std::find(screens.begin(), screens.end(), screen) != screens.end()) return true;
  // A screen whose buttons are listed is shown too (the line may not name screens).
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    if (button.value("path", "").find("/" + screen + "/") != std::string::npos) return true;
  }
  return false;
}

bool GameDriver::StartLevel() {
  const nlohmann::json menu = WaitFor([](const nlohmann::json& s) {
    return s.value("gameState", "") == "Menu" && !ButtonPath(s, "ChangeGameStateButton").empty();
  });
  if (menu.is_null()) return false;
  Send("tap " + ButtonPath(menu, "ChangeGameStateButton") + "\nuntil gameState=Game 10");
  return true;
}

bool GameDriver::Continue() {
  const nlohmann::json result = WaitFor([](const nlohmann::json& s) {
    return (Shows(s, "ResultWinScreen") || Shows(s, "ResultLoseScreen")) &&
           !ButtonPath(s, "ChangeGameStateButton").empty();
  });
  if (result.is_null()) return false;
  Send("tap " + ButtonPath(result, "ChangeGameStateButton") + "\nuntil gameState=Menu 30");
  return true;
}

std::vector<nlohmann::json> GameDriver::StateLines(const std::string& out) {
  std::vector<nlohmann::json> states;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
    if (state.is_object()) states.push_back(std::move(state));
  }
  return states;
}

bool GameDriver::WinLevels(int count) {
  for (int i = 0; i < count; ++i) {
    if (!StartLevel()) return false;
    Send("bot win 240");
    if (!Continue()) return false;
  }
  return true;
}

}  // namespace testing_support
