#pragma once
#include <string_view>

// The screens manager, by screen class name ("MenuScreen", "MenuPanelPopup"...),
// each shown with no data.
class IScreensService {
 public:
  virtual ~IScreensService() = default;
  virtual void ShowScreen(std::string_view screenClass) = 0;
  virtual void ShowPopup(std::string_view popupClass) = 0;
  virtual void HidePopup(std::string_view popupClass) = 0;
};
