#pragma once
// One currency counter of the universal screen: the currency key ("Main" for
// coins), its fly animation's settings and controller, and the counter's label.
#include <memory>
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "meta/currency_animation/currency_animation_controller.h"
#include "meta/currency_animation/currency_animation_settings.h"

namespace engine {
class FieldVisitor;
}

struct CustomCurrencyAnimateInfo {
  std::string Type;
  std::shared_ptr<CurrencyAnimationSettings> AnimationInfo;
  engine::Ref<::CurrencyAnimationController> CurrencyAnimationController;
  engine::Ref<engine::Text> CurrencyText;

  void Reflect(engine::FieldVisitor& v);
};
