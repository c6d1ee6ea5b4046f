#pragma once
// One titled block of skin buttons in a section. Its grid arranges the buttons
// once, the frame after the block is first shown, and then stays fixed.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class ShopSubsectionBase : public engine::Component {
  ENGINE_TYPE(ShopSubsectionBase)

 public:
  void Initialize(const std::string& text);
  void SwitchActivity(bool isActive);

  // Where its buttons go; its own object when unset.
  engine::Transform& ShopElementsRoot();
  engine::RectTransform* RootRect() const { return _rootRect.Get(); }

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Text> _sectionText;
  engine::Ref<engine::GridLayoutGroup> _gridLayout;
  engine::Ref<engine::SceneObject> _shopElementsRoot;
  engine::Ref<engine::RectTransform> _rootRect;
  engine::RoutineHandle _freezeGrid;
};
