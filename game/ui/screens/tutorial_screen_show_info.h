#pragma once
#include <functional>
#include <utility>

#include "ui/screen_base_show_info.h"

// A tutorial screen's show info: Callback runs when the player closes it.
class TutorialScreenShowInfo : public ScreenShowInfoOf<TutorialScreenShowInfo> {
 public:
  TutorialScreenShowInfo() = default;
  explicit TutorialScreenShowInfo(std::function<void()> callback) : Callback(std::move(callback)) {}

  std::function<void()> Callback;
};
