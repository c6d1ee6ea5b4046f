/*
 * Swaps the aiming picture between two sprites, given as paths in the reflected fields, as
 * dragging starts and stops.
 */
#include "ui/screens/stages/targeting_flight_slicer_screen.h"

#include "engine/assets/field_visitor.h"
#include "engine/ui/ui_image.h"

ENGINE_DEFINE_TYPE(TargetingFlightSlicerScreen, ScreenBase)

void TargetingFlightSlicerScreen::Reflect(engine::FieldVisitor& v) {
  ScreenBase::Reflect(v);
  v.Field("_targetingImage", _targetingImage);
  v.Field("_draggingSprite", _draggingSprite);
  v.Field("_prefireSprite", _prefireSprite);
}

void TargetingFlightSlicerScreen::SwitchDraggingActivity(bool isActive) {
  // The flag is kept even when there is no image, so IsDragging stays right without a picture.
  _isDragging = isActive;
  if (engine::UiImage* image = _targetingImage.Get()) image->SetSprite(isActive ? _draggingSprite : _prefireSprite);
}
