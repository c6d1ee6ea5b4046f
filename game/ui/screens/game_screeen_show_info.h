#pragma once
#include "ui/screen_base_show_info.h"

// The game screen's show info; IsFirstShow only at the start of a match.
class GameScreeenShowInfo : public ScreenShowInfoOf<GameScreeenShowInfo> {
 public:
  GameScreeenShowInfo() = default;
  explicit GameScreeenShowInfo(bool isFirstShow) : IsFirstShow(isFirstShow) {}

  bool IsFirstShow = false;
};
