#pragma once
#include "ui/screen_base_show_info.h"

// An interface element inside a screen, found by the screen once when it is made
// and then driven through the screen's own steps.
class IScreenComponent {
 public:
  virtual ~IScreenComponent() = default;
  // Once, when the owning screen is made.
  virtual void Create() = 0;
  // Before each show, with the screen's show info (null when it has none).
  virtual void Initialize(const ScreenBaseShowInfo* info) = 0;
  virtual void Show() = 0;
  // Each time the screen starts hiding.
  virtual void Hide() = 0;
};
