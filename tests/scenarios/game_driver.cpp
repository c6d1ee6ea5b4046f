/*
 * Drives a running game through text: commands go to its standard input, and a state request is
 * answered by a JSON line from which screens and buttons are read. Starting a level and leaving a
 * result screen follow the same steps: wait for a state that shows the wanted button, tap its
 * path, and tell the game to run until its state changes. Quit closes the input, so nothing can be
 * sent after it.
 */
#include "game_driver.h"

#include <sstream>

#include "authored_levels.h"

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cctype>

namespace testing_support {
namespace {

std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, hence the unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<std::string> DriverArguments(const std::string& dataDir, const std::string& seed,
                                         const std::vector<std::string>& moreArguments) {
  std::vector<std::string> arguments = {"--headless", "--script", "-",      "--data-dir", dataDir,
                                        "--seed",     seed,       "--assets", ScenarioAssetsDir()};
  // Extra arguments go last, so a caller's own --assets follows the default one.
  arguments.insert(arguments.end(), moreArguments.begin(), moreArguments.end());
  return arguments;
}

}  // namespace

GameDriver::GameDriver(const std::string& dataDir, const std::string& seed) : GameDriver(dataDir, seed, {}) {}

GameDriver::GameDriver(const std::string& dataDir, const std::string& seed, const std::vector<std::string>& moreArguments)
    : _game(DriverArguments(dataDir, seed, moreArguments)) {}

void GameDriver::Send(const std::string& lines) { _game.Write(lines + "\n"); }

nlohmann::json GameDriver::State(std::chrono::milliseconds timeout) {
  Send("state");
  // Takes the next unread line as the answer, so earlier output must have been read by then. A
  // timeout or a line that is not a JSON object gives null; the false passed to parse turns off
  // its exceptions.
  const std::optional<std::string> line = _game.ReadLine(timeout);
  if (!line) return nullptr;
  nlohmann::json state = nlohmann::json::parse(*line, nullptr, false);
  return state.is_object() ? state : nullptr;
}

// An empty kind or field matches any button. Among the matches, the first path containing play or
// start wins, then the first without shop; a lone shop button gives an empty result. With
// Menu/Shop and Menu/Play listed, Menu/Play is returned.
std::string GameDriver::ButtonPath(const nlohmann::json& state, const std::string& kind, const std::string& field) {
  std::vector<std::string> paths;
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    if (!kind.empty() && button.value("kind", "") != kind) continue;
    if (!field.empty() && button.value("field", "") != field) continue;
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
  return std::find(screens.begin(), screens.end(), screen) != screens.end();
}

std::string GameDriver::DragTowards(glm::vec3 heading, double seconds) {
  constexpr float kCentreX = 360.0f, kCentreY = 640.0f, kReach = 300.0f;  // window pixels
  const glm::vec2 flat(heading.x, heading.z);
  // The heading's z points up the screen, where y grows downwards, hence the minus: heading (0, 0,
  // 1) drags from 360 640 to 360 340. The heading's length is dropped, and one near zero stays at
  // the centre instead of being normalized, which would divide by zero.
  const glm::vec2 screen = glm::length(flat) > 1e-4f ? glm::normalize(glm::vec2(flat.x, -flat.y)) : glm::vec2(0.0f);
  const glm::vec2 to = glm::vec2(kCentreX, kCentreY) + screen * kReach;
  return "drag " + std::to_string(kCentreX) + " " + std::to_string(kCentreY) + " " + std::to_string(to.x) + " " +
         std::to_string(to.y) + " " + std::to_string(seconds);
}

// False when no menu with a state button turned up. True says that the tap and the wait were sent,
// not that the level has begun; a later state shows that.
bool GameDriver::StartLevel() {
  const nlohmann::json menu = WaitFor([](const nlohmann::json& s) {
    return s.value("gameState", "") == "Menu" && !ButtonPath(s, "ChangeGameStateButton").empty();
  });
  if (menu.is_null()) return false;
  Send("tap " + ButtonPath(menu, "ChangeGameStateButton") + "\nuntil gameState=Game 10");
  return true;
}

std::string GameDriver::ResultNextButton(const nlohmann::json& state) {
  if (!Shows(state, "ResultWinScreen") && !Shows(state, "ResultLoseScreen")) return "";
  // The lose screen's way back is a state button; the win screen goes back itself once collected.
  const std::string toMenu = ButtonPath(state, "ChangeGameStateButton");
  return toMenu.empty() ? ButtonPath(state, "", "_nextButton") : toMenu;
}

bool GameDriver::Continue() {
  const nlohmann::json result = WaitFor([](const nlohmann::json& s) { return !ResultNextButton(s).empty(); });
  if (result.is_null()) return false;
  Send("tap " + ResultNextButton(result) + "\nuntil gameState=Menu 30");
  return true;
}

int GameDriver::Quit() {
  Send("quit");
  _game.CloseInput();
  return _game.Wait(std::chrono::seconds(60));
}

std::vector<nlohmann::json> GameDriver::StateLines(const std::string& out) {
  std::vector<nlohmann::json> states;
  std::istringstream stream(out);
  for (std::string line; std::getline(stream, line);) {
    // Lines that are not JSON objects are skipped, so other output may be mixed in.
    nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
    if (state.is_object()) states.push_back(std::move(state));
  }
  return states;
}

// Each round relies on Continue heading back to the menu, where the next StartLevel looks for its
// button.
bool GameDriver::WinLevels(int count) {
  for (int i = 0; i < count; ++i) {
    if (!StartLevel()) return false;
    Send("bot win 240");
    if (!Continue()) return false;
  }
  return true;
}

}  // namespace testing_support
