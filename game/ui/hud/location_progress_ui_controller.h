#pragma once
// The progress through the current location: its picture, one element per level
// (completed, current, ahead), and the next location's picture. Elements are made
// on first need and reused; a row longer than the normal count is scaled down.
#include <memory>
#include <vector>

#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "ui/hud/location_image_ui_element.h"
#include "ui/hud/location_progress_ui_element.h"
#include "ui/i_screen_component.h"

class LocationProgressUiController : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(LocationProgressUiController)

 public:
  void Create() override;
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override {}

  // Every element made so far, shown or not, in row order.
  std::vector<LocationProgressUiElement*> Elements() const;

  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::SceneObject* Make(const std::shared_ptr<const engine::Template>& source);

  std::shared_ptr<const engine::Template> _locationImageTemplate;
  std::shared_ptr<const engine::Template> _progressUiElementTemplate;
  engine::Ref<engine::SceneObject> _progressElementsRoot;
  int _maxNormalElementsCount = 5;
  float _downScalePerElement = 0.05f;

  std::vector<engine::Ref<LocationProgressUiElement>> _createdElements;
  engine::Ref<LocationImageUiElement> _currentLocationImage;
  engine::Ref<LocationImageUiElement> _nextLocationImage;
};
