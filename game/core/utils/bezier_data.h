#pragma once
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {
class FieldVisitor;
}

// An authored jump curve: start, control point and end objects, and how many
// points to sample along it.
struct BezierData {
  engine::Ref<engine::SceneObject> Point1;
  engine::Ref<engine::SceneObject> Point2;
  engine::Ref<engine::SceneObject> Point3;
  int Amount = 0;

  void Reflect(engine::FieldVisitor& v);
};
