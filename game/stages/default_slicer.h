#pragma once
// The invisible blade of a swipe: one collider (with the slicer kit's Knife
// on its object) that cuts while it is switched on.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Collider;
}

class DefaultSlicer : public engine::Component {
  ENGINE_TYPE(DefaultSlicer)

 public:
  void Reflect(engine::FieldVisitor& v) override;

  void SwitchActivity(bool isActive);
  // The authored collider, else the one on this object.
  engine::Collider* SliceCollider() const;

 private:
  engine::Ref<engine::Collider> _collider;
};
