#pragma once
// Getting around the shop in a scripted game: the buttons by the end of their
// path, and the way in from the menu.
#include <string>

#include <nlohmann/json.hpp>

#include "game_driver.h"

namespace shop_scenarios {

// A listed button whose path ends with `ending`; empty when none shows.
inline std::string PathEnding(const nlohmann::json& state, const std::string& ending) {
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    const std::string path = button.value("path", "");
    if (path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0) {
      return path;
    }
  }
  return "";
}

// The path of a listed button held by the screen field `field` (such as
// "_closeButton"); empty when none shows. The driver's own lookup leaves the
// shop's buttons out, so that the menu's play button is never taken for them.
inline std::string FieldPath(const nlohmann::json& state, const std::string& field) {
  for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array())) {
    if (button.value("field", "") == field) return button.value("path", "");
  }
  return "";
}

// From the menu, taps the menu's shop button; the shop's first settled state line, or null.
inline nlohmann::json OpenShop(testing_support::GameDriver& game) {
  using testing_support::GameDriver;
  const nlohmann::json menu = game.WaitFor([](const nlohmann::json& s) {
    return s.value("gameState", "") == "Menu" && !PathEnding(s, "/ShopButton").empty();
  });
  if (menu.is_null()) return nullptr;
  game.Send("tap " + PathEnding(menu, "/ShopButton") + "\nuntil gameState=Shop 10\nwait 60");
  return game.WaitFor([](const nlohmann::json& s) {
    return GameDriver::Shows(s, "ShopScreen") && !FieldPath(s, "_closeButton").empty();
  });
}

}  // namespace shop_scenarios
