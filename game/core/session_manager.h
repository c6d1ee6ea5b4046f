#pragma once
// Play time, added to a stored total ("IngameTimeSeconds") whenever it is read
// and when the game goes to the background. Time spent in the background is not
// play time: coming back moves the mark to now. The first update of a run adds
// all real time since start, the time before this manager existed included.
#include <string_view>

#include "core/scene_singleton.h"

class SessionManager : public SceneSingleton<SessionManager> {
  ENGINE_TYPE(SessionManager)

 public:
  static constexpr std::string_view IngameTimeSecondsKey = "IngameTimeSeconds";

  // Seconds of real time since the application started.
  float SessionTime() const;
  float IngameTimeSeconds();
  float IngameTimeMinutes();

  void OnApplicationPause(bool paused) override;

 private:
  void UpdateTotal();

  double _lastWroteTime = 0;  // seconds since start, real time
};
