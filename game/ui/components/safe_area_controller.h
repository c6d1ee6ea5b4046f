#pragma once
#include "engine/scene/scene.h"
#include "ui/components/safe_area_type.h"

// Fits its own rectangle to the device's safe area, once, when it starts.
class SafeAreaController : public engine::Component {
  ENGINE_TYPE(SafeAreaController)

 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Start() override;

 private:
  SafeAreaType safeAreaType = SafeAreaType::Default;
};
