#pragma once
#include <string>

#include "engine/render/render.h"
#include "engine/scene/scene.h"

// Sets its renderer's sorting layer and order when created and, unless told not
// to, lifts the object by sortingRender × 0.001 so equal depths stop fighting.
class SortingOrder : public engine::Component {
  ENGINE_TYPE(SortingOrder)
 public:
  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  int sortingRender = 0;
  std::string sortingRenderName = "Default";
  engine::Ref<engine::MeshRenderer> mesh;
  bool shouldChangeTransform = true;
};
