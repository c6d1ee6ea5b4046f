/*
 * Locks a key by keeping an entry in a map until a real-time delay erases it.
 */
#include "services/ads/multicall_locker_manager.h"

#include <cmath>

#include "core/delay_manager.h"

bool MulticallLockerManager::TryPlay(const MulticallInfo& info, const std::function<void()>& successCallback) {
  if (IsLocked(info.Key)) return false;
  if (!info.Key.empty() && info.LockTime > 0.0f && std::abs(info.LockTime) >= 1e-6f) {
    const std::string key = info.Key;
    // Locking before the callback runs makes a nested TryPlay with the same key return false.
    _currentRunLockers[key] = DelayManager::Instance().ExecuteInTimeUnscaled(info.LockTime, [this, key] {
      _currentRunLockers.erase(key);
    });
  }
  if (successCallback) successCallback();
  return true;
}
