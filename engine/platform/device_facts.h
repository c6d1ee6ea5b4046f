#pragma once
// engine::DeviceFacts: what the game may ask about the device it runs on.
//  - Sizes are window pixels; the safe area is given as insets from each edge, the parts
//    a notch or rounded corners hide.
//  - The language is the device's, as a tag: "de" + "DE", "zh" + "Hant" + "TW".
//  - Dates come through a CalendarClock, so tests pin the day.
//  - OpenStorePage opens https addresses only; anything else is refused with one error.
//  - Main thread only. Reached as Engine::Current().GetService<DeviceFacts>().
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/date_time.h"

namespace engine {

struct ScreenInsets {
  int left = 0;  // pixels
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool operator==(const ScreenInsets&) const = default;
};

struct LanguageTag {
  std::string language;  // ISO 639 code, lower case: "en", "pt"
  std::string script;    // ISO 15924, title case, often empty: "Hant"
  std::string region;    // ISO 3166 code, upper case, or UN M.49 digits; often empty
  bool operator==(const LanguageTag&) const = default;
};

enum class NetworkReachability { None, Carrier, LocalArea };

class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;

  virtual glm::ivec2 ScreenSize() const = 0;  // pixels
  virtual ScreenInsets SafeAreaInsets() const = 0;
  virtual LanguageTag SystemLanguage() const = 0;
  virtual NetworkReachability Reachability() const = 0;
  virtual DateTime UtcNow() const = 0;
  // Local wall-clock time, held in a DateTime as if it were UTC.
  virtual DateTime LocalNow() const = 0;
  // False when refused or when nothing could be started to open it.
  virtual bool OpenStorePage(std::string_view url) = 0;
};

}  // namespace engine
