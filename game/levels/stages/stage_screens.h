#pragma once
// The screens the stages show, by class name: the screens manager finds a
// screen by its class, and a stage needs no more of a screen than its name.
#include <string_view>

struct StageScreens {
  static constexpr std::string_view GameScreen = "GameScreen";
  static constexpr std::string_view VantrelScreen = "VantrelScreen";
  static constexpr std::string_view CharacterSlicingScreen = "CharacterSlicingScreen";
  static constexpr std::string_view CharacterSlicingTutorialScreen = "CharacterSlicingTutorialScreen";
};
