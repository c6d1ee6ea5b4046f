#pragma once
// The platform's own command-line flags, taken out before the host parses the rest:
//   --language TAG             the device language to report (de, pt-BR), instead of the locale's
//   --from-notification CAT    this run was opened by tapping a notification of category CAT
//   --notch                    simulate a notch: a top inset in the safe area
// Values come as the next argument or after '=', as with the host's flags.
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct PlatformLaunchOptions {
  std::optional<std::string> language;
  std::optional<std::string> notificationCategory;
  bool notch = false;
};

// Removes the flags above from `arguments`; false with `error` set when one lacks its value.
bool TakePlatformLaunchOptions(std::vector<std::string>& arguments, PlatformLaunchOptions& options, std::string& error);

}  // namespace engine
