#pragma once
// engine::Haptics: short vibration pulses by kind, behind a player switch.
//  - The switch belongs to the service and is stored in Preferences under
//    kEnabledKey (1 on, 0 off; on when never set). Without preferences it lives in memory.
//  - A pulse asked for while switched off, or of kind None, plays nothing.
//  - Main thread only. Reached as Engine::Current().GetService<Haptics>().
#include <string_view>

namespace engine {

class Preferences;

// Values match the authored data's numbers.
enum class HapticKind { Light = 0, Medium = 1, Heavy = 2, Selection = 3, Success = 4, Warning = 5, Failure = 6, None = 7 };

std::string_view HapticKindName(HapticKind kind);

class Haptics {
 public:
  static constexpr std::string_view kEnabledKey = "haptics_enabled";

  // `preferences` may be null; it must outlive the service otherwise.
  explicit Haptics(Preferences* preferences);
  virtual ~Haptics() = default;
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  void Impact(HapticKind kind);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 protected:
  // Only called for a real kind while switched on.
  virtual void Play(HapticKind kind) = 0;

 private:
  Preferences* preferences_;
  bool enabled_ = true;
};

}  // namespace engine
