#pragma once
// Fits interface rectangles to the part of the screen clear of notches and
// rounded corners. The insets are made symmetric (the larger of each pair), so
// a layout centred on the screen stays centred.
#include "core/singleton.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_rect.h"
#include "ui/components/safe_area_type.h"

class SafeAreaManager : public Singleton<SafeAreaManager> {
 public:
  // The device's safe area as read by the last HandleArea, screen pixels, y down.
  const engine::UiRect& SafeArea() const { return safeArea; }

  // Clamps the rectangle's anchors into the safe area; a rectangle stretched over
  // the whole screen ends exactly on it.
  void HandleArea(engine::RectTransform& rectTransform, SafeAreaType type);

  // The anchor range (0..1 of the screen, y down) of a safe area inside a screen.
  static engine::UiRect NormalizedSafeArea(glm::vec2 screenSize, const engine::UiRect& deviceSafeArea, SafeAreaType type);

 private:
  // The device's facts when the platform gives them, else the interface's window.
  bool ReadDevice();

  float screenWidth = 0.0f;
  float screenHeight = 0.0f;
  engine::UiRect safeArea;
};
