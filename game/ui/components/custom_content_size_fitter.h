#pragma once
// Sizes its own rectangle, per axis, to another rectangle's min or preferred
// layout size plus a padding (its own rectangle's when no source is set). The
// layout runs every frame, so every change is followed on the next one; while
// its screen is hidden it lets go of the size.
#include <span>

#include "engine/scene/scene.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "ui/i_screen_component.h"

class CustomContentSizeFitter : public engine::Component,
                                public engine::ILayoutSelfController,
                                public IScreenComponent {
  ENGINE_TYPE(CustomContentSizeFitter)

 public:
  using FitMode = engine::FitMode;

  FitMode HorizontalFit() const { return _horizontalFit; }
  void SetHorizontalFit(FitMode mode) { _horizontalFit = mode; }
  FitMode VerticalFit() const { return _verticalFit; }
  void SetVerticalFit(FitMode mode) { _verticalFit = mode; }

  void SetLayout(int axis, engine::RectTransform& rect) override;

  void Create() override {}
  void Initialize(const ScreenBaseShowInfo* /*info*/) override {}
  void Show() override { _isReleased = false; }
  void Hide() override { _isReleased = true; }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  FitMode _horizontalFit = FitMode::Unconstrained;
  FitMode _verticalFit = FitMode::Unconstrained;
  engine::Ref<engine::RectTransform> _sourceRect;
  float _horizontalPadding = 0.0f;  // canvas pixels
  float _verticalPadding = 0.0f;
  bool _isReleased = false;
};
