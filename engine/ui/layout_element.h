#pragma once
// How elements take part in layout. Groups read each child's min, preferred and
// flexible size per axis (0 = x, 1 = y), which the layout pass gathers from the
// child's ILayoutElement components (images, texts, groups, LayoutElement); it
// then lets ILayoutSelfController components (size fitters) size their own
// rectangle before placing children. Width is settled before height, so a text's
// height can follow its wrapped width.
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// A negative value leaves that size to other elements.
struct LayoutRequest {
  float min = -1.0f;
  float preferred = -1.0f;
  float flexible = -1.0f;
};

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual LayoutRequest RequestLayout(int axis, const RectTransform& rect) = 0;
  // Where two elements report the same size, the higher priority wins.
  virtual int LayoutPriority() const { return 0; }
};

class ILayoutSelfController {
 public:
  virtual ~ILayoutSelfController() = default;
  // Sizes its own rectangle on one axis; the layout sizes of the whole tree are known.
  virtual void SetLayout(int axis, RectTransform& rect) = 0;
};

// Authored overrides of an element's layout sizes; ignoreLayout takes it out of its group.
class LayoutElement final : public Component, public ILayoutElement {
  ENGINE_TYPE(LayoutElement)
 public:
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
  void SetMinSize(glm::vec2 size) { minWidth_ = size.x, minHeight_ = size.y; }
  void SetPreferredSize(glm::vec2 size) { preferredWidth_ = size.x, preferredHeight_ = size.y; }
  void SetFlexibleSize(glm::vec2 size) { flexibleWidth_ = size.x, flexibleHeight_ = size.y; }

  LayoutRequest RequestLayout(int axis, const RectTransform& rect) override;
  int LayoutPriority() const override { return 1; }

  void Reflect(FieldVisitor& v) override;

 private:
  bool ignoreLayout_ = false;
  // Canvas pixels, flexible ones shares of the space left over; negative: unset.
  float minWidth_ = -1.0f, minHeight_ = -1.0f;
  float preferredWidth_ = -1.0f, preferredHeight_ = -1.0f;
  float flexibleWidth_ = -1.0f, flexibleHeight_ = -1.0f;
};

}  // namespace engine
