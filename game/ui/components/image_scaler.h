#pragma once
// Keeps an image's aspect ratio by sizing one side of its rectangle from the
// other: with Width the height follows the width, with Height the width
// follows the height. The image's own size is its sprite's.
#include <cstdint>
#include <span>

#include "engine/assets/field_type.h"
#include "engine/scene/scene.h"
#include "engine/time/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

class ImageScaler : public engine::Component {
  ENGINE_TYPE(ImageScaler)

 public:
  enum class ScaleType : int32_t { Width = 0, Height = 1 };

  void Refresh();

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::UiImage> image;
  ScaleType scaleType = ScaleType::Width;
  engine::Ref<engine::RectTransform> rectTransform;

  // The first layout announces no size change, so the first fit waits for it.
  engine::Routine RefreshAfterFirstLayout();
};

inline constexpr engine::EnumName kImageScalerScaleTypeNames[] = {{"Width", 0}, {"Height", 1}};
constexpr std::span<const engine::EnumName> EnumNames(ImageScaler::ScaleType) { return kImageScalerScaleTypeNames; }
