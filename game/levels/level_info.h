#pragma once
#include <memory>

#include "engine/assets/field_visitor.h"
#include "engine/assets/template.h"

// One level of a location: the template copied into the scene to play it.
struct LevelInfo {
  std::shared_ptr<const engine::Template> LevelTemplate;

  void Reflect(engine::FieldVisitor& v) { v.Field("LevelTemplate", LevelTemplate); }
};
