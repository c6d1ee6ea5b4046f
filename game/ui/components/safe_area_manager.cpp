#include "ui/components/safe_area_manager.h"

#include <algorithm>

#include "engine/ui/ui_system.h"

engine::UiRect SafeAreaManager::NormalizedSafeArea(glm::vec2 screenSize, const engine::UiRect& deviceSafeArea,
                                                   SafeAreaType type) {
  if (screenSize.x <= 0.0f || screenSize.y <= 0.0f) return {{0.0f, 0.0f}, {1.0f, 1.0f}};
  glm::vec2 inset{std::max(deviceSafeArea.min.x, screenSize.x - deviceSafeArea.max.x),
                  std::max(deviceSafeArea.min.y, screenSize.y - deviceSafeArea.max.y)};
  inset = glm::clamp(inset, glm::vec2(0.0f), screenSize * 0.5f);
  if (type == SafeAreaType::Vertical) inset.x = 0.0f;
  if (type == SafeAreaType::Horizontal) inset.y = 0.0f;
  return {inset / screenSize, (screenSize - inset) / screenSize};
}

void SafeAreaManager::HandleArea(engine::RectTransform& rectTransform, SafeAreaType type) {
  const engine::UiSystem* ui = engine::UiSystem::Current();
  if (ui == nullptr) return;
  const glm::vec2 screen = ui->WindowSize();
  screenWidth = screen.x;
  screenHeight = screen.y;
  safeArea = ui->SafeArea();
  const engine::UiRect range = NormalizedSafeArea(screen, safeArea, type);
  rectTransform.SetAnchorMin(glm::clamp(rectTransform.AnchorMin(), range.min, range.max));
  rectTransform.SetAnchorMax(glm::clamp(rectTransform.AnchorMax(), range.min, range.max));
}
