#pragma once
#include <functional>

#include "services/ads/multicall_locker_manager.h"

// The short way to the multi-call locker.
struct MulticallLockerUtils {
  static bool TryPlay(const MulticallInfo& info, const std::function<void()>& successCallback) {
    return MulticallLockerManager::Instance().TryPlay(info, successCallback);
  }
};
