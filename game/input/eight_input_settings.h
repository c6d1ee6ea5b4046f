#pragma once
// Tuning of the joystick filter, authored at "Data/Input/EightInputSettings".
#include "engine/assets/data_asset.h"

class EightInputSettings : public engine::DataAsset {
  ENGINE_TYPE(EightInputSettings)

 public:
  static constexpr const char* kResourcePath = "Data/Input/EightInputSettings";
  static constexpr float kDefaultSensetive = 10.0f;

  // Drag length, screen pixels, at which one delta fully replaces the joystick direction.
  float sensetive = kDefaultSensetive;

  void Reflect(engine::FieldVisitor& v) override;
};
