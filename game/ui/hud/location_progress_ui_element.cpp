/*
 * Draws one level's element in the location row. Initialize compares the index with the current
 * level index to get the progress state, reads the level's type from its template, and picks one
 * authored entry for each. Together the two entries decide the picture, the enabled objects, and
 * the main image's colour, place and height. Since an element is reused for other levels,
 * Initialize works from the authored position and not from its own last result.
 */
#include "ui/hud/location_progress_ui_element.h"

#include "core/statistics_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/scene.h"
#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(LocationProgressUiElement, engine::Component)

void LocationProgressUiElement::ElementLevelInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("LevelType", LevelType);
  v.Field("LevelImageSprite", LevelImageSprite);
  v.Field("AdditionalHeight", AdditionalHeight);
}

void LocationProgressUiElement::ElementProgressInfo::Reflect(engine::FieldVisitor& v) {
  v.Field("ProgressType", ProgressType);
  v.Field("ImageColor", ImageColor);
  v.Field("EnabledObjects", EnabledObjects);
  v.Field("AdditionalHeight", AdditionalHeight);
  v.Field("AdditionalYPosition", AdditionalYPosition);
}

void LocationProgressUiElement::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_elementLevelInfos", _elementLevelInfos);
  v.Field("_elementProgressInfos", _elementProgressInfos);
  v.Field("_levelImageRoot", _levelImageRoot);
  v.Field("_levelImage", _levelImage);
  v.Field("_mainImage", _mainImage);
}

void LocationProgressUiElement::Awake() { TakeDefaultPosition(); }

void LocationProgressUiElement::TakeDefaultPosition() {
  // Stored once, before Initialize first moves the image; taken later, it would be a place that is
  // already shifted.
  if (_defaultLocalPosition) return;
  if (engine::UiImage* main = _mainImage.Get()) {
    if (auto* rect = main->GetSceneObject().GetComponent<engine::RectTransform>()) _defaultLocalPosition = rect->AnchoredPosition();
  }
}

void LocationProgressUiElement::Initialize(const LevelInfo& levelInfo, int index) {
  // Repeated here in case Awake has not stored the position yet.
  TakeDefaultPosition();
  const int current = StatisticsManager::Instance().CurrentLocationLevelIndex();
  // With a current index of 2, elements 0 and 1 are Completed, 2 is Current and 3 onward are
  // Disabled.
  _progressType = index == current ? ProgressType::Current : index < current ? ProgressType::Completed : ProgressType::Disabled;

  ::LevelType levelType = ::LevelType::Default;
  if (levelInfo.LevelTemplate) {
    // The type is read straight from the template's root, without making the level. If there is no
    // template or no LevelBase on its root, the type stays Default.
    if (const auto* level = levelInfo.LevelTemplate->Root().GetComponent<LevelBase>()) levelType = level->LevelType();
  }
  // These give the pointers below a valid target when no authored entry matches; the element then
  // gets the default field values.
  static const ElementLevelInfo kNoLevelEntry;
  static const ElementProgressInfo kNoProgressEntry;
  const ElementLevelInfo* levelEntry = &kNoLevelEntry;
  // The first entry of a type wins, and the same holds for the progress entries below.
  for (const ElementLevelInfo& entry : _elementLevelInfos) {
    if (entry.LevelType == levelType) {
      levelEntry = &entry;
      break;
    }
  }
  const ElementProgressInfo* progressEntry = &kNoProgressEntry;
  for (const ElementProgressInfo& entry : _elementProgressInfos) {
    if (entry.ProgressType == _progressType) {
      progressEntry = &entry;
      break;
    }
  }

  // An entry without a sprite turns the whole image root off; the old sprite stays set but is not
  // seen.
  if (engine::SceneObject* imageRoot = _levelImageRoot.Get()) imageRoot->SetActive(!levelEntry->LevelImageSprite.empty());
  if (engine::UiImage* image = _levelImage.Get(); image && !levelEntry->LevelImageSprite.empty()) {
    image->SetSprite(levelEntry->LevelImageSprite);
  }
  // The objects of every state go off first, and then those of the chosen state go on. This clears
  // what an earlier state left on, and an object listed under both Current and Completed still
  // ends up on in either state.
  for (const ElementProgressInfo& entry : _elementProgressInfos) {
    for (const auto& object : entry.EnabledObjects) {
      if (engine::SceneObject* live = object.Get()) live->SetActive(false);
    }
  }
  for (const auto& object : progressEntry->EnabledObjects) {
    if (engine::SceneObject* live = object.Get()) live->SetActive(true);
  }

  engine::UiImage* main = _mainImage.Get();
  if (!main) return;
  main->SetColor(progressEntry->ImageColor);
  if (auto* rect = main->GetSceneObject().GetComponent<engine::RectTransform>()) {
    // Starting from the stored default keeps repeated calls from adding up: a default y of 10 and
    // an AdditionalYPosition of 4 give 6 each time.
    glm::vec2 position = _defaultLocalPosition.value_or(rect->AnchoredPosition());
    // Canvas y runs down: a higher place is a smaller y.
    position.y -= progressEntry->AdditionalYPosition;
    rect->SetAnchoredPosition(position);
    glm::vec2 size = rect->SizeDelta();
    // The height is replaced, not added to: 20 from the level entry and 10 from the progress entry
    // give 30, whatever it was before. The width is kept.
    size.y = levelEntry->AdditionalHeight + progressEntry->AdditionalHeight;
    rect->SetSizeDelta(size);
  }
}
