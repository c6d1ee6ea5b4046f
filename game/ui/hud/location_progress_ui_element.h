/*
 * Declares a scene component that takes a LevelInfo and an index through Initialize and draws on
 * two lists of settings, one whose entries carry a level type and one whose entries carry a
 * progress type. The progress type it holds is readable through CurrentProgressType.
 */
#pragma once
// One level of the location progress row: completed, current or still ahead,
// each with its own colour, height and switched-on objects.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/field_type.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "levels/level_info.h"
#include "levels/level_type.h"

class LocationProgressUiElement : public engine::Component {
  ENGINE_TYPE(LocationProgressUiElement)

 public:
  enum class ProgressType : int32_t { Current = 0, Completed = 1, Disabled = 2 };

  struct ElementLevelInfo {
    ::LevelType LevelType = ::LevelType::Default;
    std::string LevelImageSprite;  // sprite path; empty: no level picture
    float AdditionalHeight = 0.0f;

    void Reflect(engine::FieldVisitor& v);
  };

  // A new entry starts as Current, with all four colour channels at 1 and no extra height or
  // offset, whereas the component's own _progressType starts as Disabled.
  struct ElementProgressInfo {
    ::LocationProgressUiElement::ProgressType ProgressType = ProgressType::Current;
    glm::vec4 ImageColor{1.0f};
    std::vector<engine::Ref<engine::SceneObject>> EnabledObjects;
    float AdditionalHeight = 0.0f;
    float AdditionalYPosition = 0.0f;

    void Reflect(engine::FieldVisitor& v);
  };

  void Initialize(const LevelInfo& levelInfo, int index);
  ProgressType CurrentProgressType() const { return _progressType; }

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  void TakeDefaultPosition();

  std::vector<ElementLevelInfo> _elementLevelInfos;
  std::vector<ElementProgressInfo> _elementProgressInfos;
  engine::Ref<engine::SceneObject> _levelImageRoot;
  engine::Ref<engine::UiImage> _levelImage;
  engine::Ref<engine::UiImage> _mainImage;

  // Empty until a position is stored, which keeps "not yet known" apart from a real position of
  // (0, 0).
  std::optional<glm::vec2> _defaultLocalPosition;  // the main image's anchored position
  ProgressType _progressType = ProgressType::Disabled;
};

// The numbers must match ProgressType's values, as with Completed, which is 1 in both; renumbering
// the enum means changing this table too.
inline constexpr engine::EnumName kLocationProgressTypeNames[] = {{"Current", 0}, {"Completed", 1}, {"Disabled", 2}};
// The argument's value is unused: its type alone selects this overload.
constexpr std::span<const engine::EnumName> EnumNames(LocationProgressUiElement::ProgressType) {
  return kLocationProgressTypeNames;
}
