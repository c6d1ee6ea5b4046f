#pragma once
// Shortcuts for developers. Every one is off unless the host turns it on from
// its developer flag, so a player's build never has them.
class DeveloperOptions {
 public:
  // The keyboard key that wins the running level at once.
  static bool IsWinKeyEnabled() { return winKeyEnabled; }
  static void SetWinKeyEnabled(bool enabled) { winKeyEnabled = enabled; }

 private:
  static inline bool winKeyEnabled = false;
};
