#pragma once
// One currency counter of the universal screen: the currency key ("Main" for
// coins), the counter's label and the icon that pops when currency arrives.
#include <string>

#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace engine {
class FieldVisitor;
}

struct CustomCurrencyAnimateInfo {
  std::string Type;
  engine::Ref<engine::Text> CurrencyText;
  engine::Ref<engine::SceneObject> TargetPoint;  // the icon; the label when absent

  void Reflect(engine::FieldVisitor& v);
};
