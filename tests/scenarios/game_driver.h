#pragma once
// Drives a headless `cutline --script -` line by line, as a player with a script
// would: it asks for state lines and taps the buttons they list.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "cutline_process.h"

namespace testing_support {

class GameDriver {
 public:
  GameDriver(const std::string& dataDir, const std::string& seed);
  // With more flags for the game, such as {"--language", "zh"}.
  GameDriver(const std::string& dataDir, const std::string& seed, const std::vector<std::string>& moreArguments);

  void Send(const std::string& lines);
  // A fresh state line; a null json when the game ended or said nothing in time.
  nlohmann::json State(std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // Steps `frames` at a time until `done` holds for a state line; that line, or null.
  template <class Predicate>
  nlohmann::json WaitFor(Predicate done, int steps = 120, int frames = 15) {
    for (int i = 0; i < steps; ++i) {
      nlohmann::json state = State(std::chrono::seconds(180));
      if (state.is_null() || done(state)) return state;
      Send("wait " + std::to_string(frames));
    }
    return nullptr;
  }

  // The path of a listed button matching, or empty. `kind` empty matches any;
  // `field` is the screen's field holding it, such as "_reviveButton".
  static std::string ButtonPath(const nlohmann::json& state, const std::string& kind, const std::string& field = "");
  // On a result screen, the button that leads back to the menu; else empty.
  static std::string ResultNextButton(const nlohmann::json& state);
  static bool Shows(const nlohmann::json& state, const std::string& screen);
  // A `drag` from the window's centre that runs the player along the world
  // heading (x, z; +x is screen right, +z screen up) for that many seconds.
  static std::string DragTowards(glm::vec3 heading, double seconds);
  // The state lines among a run's output lines.
  static std::vector<nlohmann::json> StateLines(const std::string& out);

  // From the menu: taps the button that starts the game. False when it can't.
  bool StartLevel();
  // From a result screen: taps its way back to the menu.
  bool Continue();
  // Starts the level, wins it with the bot and continues, `count` times.
  bool WinLevels(int count);

  // Ends the game with `quit`; its exit status.
  int Quit();

  const std::string& Errors() const { return _game.Errors(); }

 private:
  CutlineProcess _game;
};

}  // namespace testing_support
