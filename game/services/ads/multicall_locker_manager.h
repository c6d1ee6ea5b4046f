#pragma once
// Runs an action unless the same key ran less than its lock time ago. An empty
// key or a lock time of (about) 0 never locks.
#include <functional>
#include <map>
#include <string>

#include "core/singleton.h"
#include "engine/time/routine.h"
#include "services/ads/multicall_info.h"

class MulticallLockerManager : public Singleton<MulticallLockerManager> {
 public:
  // False (and the callback is not run) while the key is locked.
  bool TryPlay(const MulticallInfo& info, const std::function<void()>& successCallback);
  bool IsLocked(const std::string& key) const { return _currentRunLockers.contains(key); }

 private:
  std::map<std::string, engine::RoutineHandle> _currentRunLockers;
};

