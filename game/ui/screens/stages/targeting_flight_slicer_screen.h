#pragma once
// The aiming screen of the flight-slicer stage: its touch area sends both the
// stage's keys and the aiming keys, and its picture tells whether the player
// is dragging the aim or about to let the blade go.
#include <string>

#include "engine/scene/ref.h"
#include "ui/screen_base.h"

namespace engine {
class UiImage;
}

class TargetingFlightSlicerScreen : public ScreenBase {
  ENGINE_TYPE(TargetingFlightSlicerScreen)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void SwitchDraggingActivity(bool isActive);
  bool IsDragging() const { return _isDragging; }

 private:
  engine::Ref<engine::UiImage> _targetingImage;
  std::string _draggingSprite;  // sprite paths
  std::string _prefireSprite;
  bool _isDragging = false;
};
