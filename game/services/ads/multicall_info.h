#pragma once
// Names an action that must not run twice within LockTime seconds of real time.
#include <string>

struct MulticallInfo {
  std::string Key;
  float LockTime = 0.0f;  // seconds, real time

  static MulticallInfo Default() { return {"", 0.05f}; }
  static MulticallInfo CoinsFinishFlyIteraction() { return {"coins_finish_fly_iteraction", 0.05f}; }
};
