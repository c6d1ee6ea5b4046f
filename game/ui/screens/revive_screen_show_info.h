#pragma once
#include <functional>
#include <utility>

#include "ui/screen_base_show_info.h"

// The revive offer's answer: true when the player revived through the video,
// false when the offer was declined or ran out.
class ReviveScreenShowInfo : public ScreenShowInfoOf<ReviveScreenShowInfo> {
 public:
  ReviveScreenShowInfo() = default;
  explicit ReviveScreenShowInfo(std::function<void(bool)> callback) : Callback(std::move(callback)) {}

  std::function<void(bool)> Callback;
};
