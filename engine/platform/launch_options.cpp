/*
 * Walks the arguments once, storing recognised flags in the options and collecting the others in
 * order; that second list replaces the caller's only on success. On failure the arguments stay
 * intact, but options read before the bad flag remain set.
 */
#include "engine/platform/launch_options.h"

#include <string_view>

namespace engine {

bool TakePlatformLaunchOptions(std::vector<std::string>& arguments, PlatformLaunchOptions& options, std::string& error) {
  std::vector<std::string> rest;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--notch") {
      options.notch = true;
      continue;
    }
    std::optional<std::string>* target = nullptr;
    std::string_view flag;
    for (auto [name, slot] : {std::pair{std::string_view("--language"), &options.language},
                              std::pair{std::string_view("--from-notification"), &options.notificationCategory}}) {
      if (argument == name || argument.starts_with(std::string(name) + "=")) {
        target = slot;
        flag = name;
      }
    }
    if (!target) {
      rest.push_back(argument);
      continue;
    }
    // A match longer than the flag must be the '=' form: in --language=de the flag takes ten
    // characters, so the value starts at index 11.
    if (argument.size() > flag.size()) {
      *target = argument.substr(flag.size() + 1);
    } else if (i + 1 < arguments.size()) {
      *target = arguments[++i];
    } else {
      error = std::string(flag) + " needs a value";
      return false;
    }
    if ((*target)->empty()) {
      error = std::string(flag) + " needs a value";
      return false;
    }
  }
  arguments = std::move(rest);
  return true;
}

}  // namespace engine
