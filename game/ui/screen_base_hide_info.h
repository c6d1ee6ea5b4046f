#pragma once

// How a screen is hidden. IsCreationHide marks the hide right after a screen is
// made; nothing reads it.
struct ScreenBaseHideInfo {
  bool IsCreationHide = false;
  bool ShouldHideWithAnimation = true;
};
