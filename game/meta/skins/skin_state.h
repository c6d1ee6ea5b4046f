#pragma once
#include <cstdint>

enum class SkinState : int32_t {
  Locked = 0,    // not owned
  Unlocked = 1,  // owned, not worn
  Used = 2,      // owned and worn
};
