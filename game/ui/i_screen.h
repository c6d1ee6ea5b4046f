#pragma once
#include "ui/screen_base_hide_info.h"
#include "ui/screen_base_show_info.h"

// A screen as the screens manager drives it: Initialize, then Show, then Hide.
class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual void Initialize(const ScreenBaseShowInfo* data) = 0;
  virtual void Show() = 0;
  virtual void Hide(const ScreenBaseHideInfo* data) = 0;
};
