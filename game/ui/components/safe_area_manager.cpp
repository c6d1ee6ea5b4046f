/*
 * Turns the device's safe area into an anchor range and clamps a rectangle's anchors into it.
 * HandleArea reads the device anew on each call, so the stored screen size and safe area are those
 * of the last successful read. With neither source present, the rectangle keeps its anchors.
 */
#include "ui/components/safe_area_manager.h"

#include <algorithm>

#include "engine/platform/device_facts.h"
#include "engine/scene/engine.h"
#include "engine/ui/ui_system.h"

engine::UiRect SafeAreaManager::NormalizedSafeArea(glm::vec2 screenSize, const engine::UiRect& deviceSafeArea,
                                                   SafeAreaType type) {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  // On a screen 1000 wide with a safe area from 50 to 980, the side insets are 50 and 20; the
  // larger serves both sides, so x runs from 0.05 to 0.95.
  glm::vec2 inset{std::max(deviceSafeArea.min.x, screenSize.x - deviceSafeArea.max.x),
                  std::max(deviceSafeArea.min.y, screenSize.y - deviceSafeArea.max.y)};
  // Capping each inset at half the screen keeps min from passing max, which the clamps in
  // HandleArea rely on.
  inset = glm::clamp(inset, glm::vec2(0.0f), screenSize * 0.5f);
  if (type == SafeAreaType::Vertical) inset.x = 0.0f;
  if (type == SafeAreaType::Horizontal) inset.y = 0.0f;
  return {inset / screenSize, (screenSize - inset) / screenSize};
}

bool SafeAreaManager::ReadDevice() {
  if (const auto* device = engine::Engine::Current().GetService<engine::DeviceFacts>()) {
    const glm::vec2 screen(device->ScreenSize());
    const engine::ScreenInsets insets = device->SafeAreaInsets();
    screenWidth = screen.x;
    screenHeight = screen.y;
    safeArea = {{float(insets.left), float(insets.top)}, {screen.x - float(insets.right), screen.y - float(insets.bottom)}};
    return true;
  }
  if (const engine::UiSystem* ui = engine::UiSystem::Current()) {
    const glm::vec2 screen(ui->WindowSize());
    screenWidth = screen.x;
    screenHeight = screen.y;
    safeArea = ui->SafeArea();
    return true;
  }
  return false;
}

void SafeAreaManager::HandleArea(engine::RectTransform& rectTransform, SafeAreaType type) {
  if (!ReadDevice()) return;
  const glm::vec2 screen(screenWidth, screenHeight);
  const engine::UiRect range = NormalizedSafeArea(screen, safeArea, type);
  rectTransform.SetAnchorMin(glm::clamp(rectTransform.AnchorMin(), range.min, range.max));
  rectTransform.SetAnchorMax(glm::clamp(rectTransform.AnchorMax(), range.min, range.max));
}
