/*
 * Builds the row that shows progress through the current location. Create makes the two location
 * pictures, and must run before Show for them to appear. Show grows the list of level elements to
 * the location's level count, fills those in use, turns off the rest, scales the row and updates
 * the pictures. _createdElements only grows, so later locations reuse what is there.
 */
#include "ui/hud/location_progress_ui_controller.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "levels/levels_manager.h"

ENGINE_DEFINE_TYPE(LocationProgressUiController, engine::Component)

void LocationProgressUiController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_locationImageTemplate", _locationImageTemplate);
  v.Field("_progressUiElementTemplate", _progressUiElementTemplate);
  v.Field("_progressElementsRoot", _progressElementsRoot);
  v.Field("_maxNormalElementsCount", _maxNormalElementsCount);
  v.Field("_downScalePerElement", _downScalePerElement);
}

engine::SceneObject* LocationProgressUiController::Make(const std::shared_ptr<const engine::Template>& source) {
  engine::SceneObject* root = _progressElementsRoot.Get();
  if (!source || !root) {
    engine::LogWarning("LocationProgressUiController on '" + GetSceneObject().Name() + "' lacks a template or its row");
    return nullptr;
  }
  return &engine::Instantiate(*source, &root->GetTransform());
}

void LocationProgressUiController::Create() {
  // Made before any level element, so it stands ahead of them in the row.
  if (engine::SceneObject* current = Make(_locationImageTemplate)) {
    _currentLocationImage = current->GetComponent<LocationImageUiElement>();
  }
  if (engine::SceneObject* next = Make(_locationImageTemplate)) _nextLocationImage = next->GetComponent<LocationImageUiElement>();
}

void LocationProgressUiController::Show() {
  LevelsManager* levels = LevelsManager::ExistingInstance();
  const LocationsSettings* settings = levels ? levels->CurrentLocationsSettings().get() : nullptr;
  const LocationInfo* location = settings ? settings->CurrentLocation() : nullptr;
  engine::SceneObject* root = _progressElementsRoot.Get();
  // Without a location or a row, the elements keep what they last showed.
  if (!location || !root) return;
  const int count = static_cast<int>(location->LocationLevels.size());

  // Only the shortfall is made: 5 elements from before and 7 levels mean 2 new ones.
  while (static_cast<int>(_createdElements.size()) < count) {
    engine::SceneObject* made = Make(_progressUiElementTemplate);
    auto* element = made ? made->GetComponent<LocationProgressUiElement>() : nullptr;
    if (!element) {
      engine::LogWarning("The progress element template of '" + GetSceneObject().Name() + "' has no LocationProgressUiElement");
      if (made) engine::Destroy(*made);
      // The list did not grow, so going on would repeat the same failure without end. The elements
      // made so far are still used below.
      break;
    }
    _createdElements.emplace_back(element);
  }
  // Runs over the whole list, not just the levels: with 7 elements and 4 levels, 0 to 3 are filled
  // and 4 to 6 are turned off.
  for (int i = 0; i < static_cast<int>(_createdElements.size()); ++i) {
    LocationProgressUiElement* element = _createdElements[static_cast<size_t>(i)].Get();
    if (!element) continue;
    element->GetSceneObject().SetActive(i < count);
    if (i < count) element->Initialize(location->LocationLevels[static_cast<size_t>(i)], i);
  }

  // With the default fields, 8 levels are 3 over the normal 5, which gives 1 - 0.05 * 3 = 0.85.
  const float scale =
      count > _maxNormalElementsCount ? 1.0f - _downScalePerElement * static_cast<float>(count - _maxNormalElementsCount) : 1.0f;
  // Scales each child, the location pictures included, rather than the row itself. A short row
  // sets 1 again, which undoes the shrinking from a longer one.
  for (engine::Transform* child : root->GetTransform().Children()) child->SetLocalScale(glm::vec3(scale));

  if (LocationImageUiElement* current = _currentLocationImage.Get()) current->SetSprite(location->LocationSprite);
  if (LocationImageUiElement* next = _nextLocationImage.Get()) {
    if (const LocationInfo* nextLocation = settings->NextLocation()) next->SetSprite(nextLocation->LocationSprite);
    // Newly made level elements come after this picture in the row, so it is moved to the end on
    // each Show, even when there is no next location and its sprite stays.
    engine::SetAsLastSibling(next->GetTransform());
  }
}

std::vector<LocationProgressUiElement*> LocationProgressUiController::Elements() const {
  std::vector<LocationProgressUiElement*> elements;
  for (const auto& element : _createdElements) {
    // Refs that yield null are skipped, so positions here can differ from the level indexes.
    if (LocationProgressUiElement* live = element.Get()) elements.push_back(live);
  }
  return elements;
}
