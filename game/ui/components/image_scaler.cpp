/*
 * Sizes one side of a rectangle from the other by the sprite's proportions. Awake fills unset
 * references from its own object, subscribes Refresh to size changes and fits once; Start
 * schedules another fit at the end of the frame. OnDestroy drops the subscription.
 */
#include "ui/components/image_scaler.h"

#include "engine/assets/field_visitor.h"

ENGINE_DEFINE_TYPE(ImageScaler, engine::Component)

void ImageScaler::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("image", image);
  v.Field("scaleType", scaleType);
  v.Field("rectTransform", rectTransform);
}

void ImageScaler::Awake() {
  if (!image) image = engine::Ref<engine::UiImage>(GetSceneObject().GetComponent<engine::UiImage>());
  if (!rectTransform) rectTransform = engine::Ref<engine::RectTransform>(GetSceneObject().GetComponent<engine::RectTransform>());
  if (engine::RectTransform* rect = rectTransform.Get()) rect->OnDimensionsChanged.Add(this, &ImageScaler::Refresh);
  Refresh();
}

void ImageScaler::Start() { StartRoutine(RefreshAfterFirstLayout()); }

engine::Routine ImageScaler::RefreshAfterFirstLayout() {
  co_await engine::EndOfFrame{};
  Refresh();
}

void ImageScaler::OnDestroy() {
  if (engine::RectTransform* rect = rectTransform.Get()) rect->OnDimensionsChanged.Remove(this, &ImageScaler::Refresh);
}

void ImageScaler::Refresh() {
  engine::UiImage* target = image.Get();
  engine::RectTransform* rect = rectTransform.Get();
  if (target == nullptr || rect == nullptr) return;
  const glm::vec2 imageSize = target->GetSprite()->Size();
  const glm::vec2 rectSize = rect->Size();
  // A sprite with no extent, or a rectangle not laid out yet, gives no ratio to keep.
  if (scaleType == ScaleType::Width) {
    if (imageSize.x <= 0.0f || rectSize.x <= 0.0f) return;
    // Axis 1 is the height: a 200 by 100 sprite in a rectangle 300 wide gets 100 * (300 / 200) =
    // 150. The side read is not the side written, so a Refresh raised by this resize would compute
    // the same size again.
    rect->SetSizeWithCurrentAnchors(1, imageSize.y * (rectSize.x / imageSize.x));
  } else {
    if (imageSize.y <= 0.0f || rectSize.y <= 0.0f) return;
    rect->SetSizeWithCurrentAnchors(0, imageSize.x * (rectSize.y / imageSize.y));
  }
}
