#pragma once
// Tweens of interface values: a canvas group's fade, an image's fill and a rect's
// anchored position. Each is bound to its component, so it dies with it.
#include <glm/glm.hpp>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

inline TweenHandle TweenFade(CanvasGroup& group, float alpha, float seconds) {
  return TweenProperty(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}

inline TweenHandle TweenFill(UiImage& image, float fillAmount, float seconds) {
  return TweenProperty(image, &UiImage::FillAmount, &UiImage::SetFillAmount, fillAmount, seconds);
}

inline TweenHandle TweenAnchoredPosition(RectTransform& rect, glm::vec2 position, float seconds) {
  return TweenProperty(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position, seconds);
}

}  // namespace engine
