#pragma once
// The kills counter of a special stage: kills so far out of the targets alive
// when the stage screen showed ("{0}/{1}" reads 1/5 after the first kill).
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "ui/i_screen_component.h"

class MiniGameLevelController;

class MinigameEnemiesLeftUiController : public engine::Component, public IScreenComponent {
  ENGINE_TYPE(MinigameEnemiesLeftUiController)

 public:
  void Create() override {}
  void Initialize(const ScreenBaseShowInfo*) override {}
  void Show() override;
  void Hide() override;

  void Reflect(engine::FieldVisitor& v) override;

 protected:
  // The stage this counter follows; null while there is no level.
  virtual MiniGameLevelController* StageController() const = 0;

 private:
  void WriteLabel(int enemiesLeft);

  engine::Ref<engine::Text> _enemiesLeftCountText;
  std::string _textFormat = "{0}/{1}";
  int _targetEnemiesCount = 0;
  engine::Ref<MiniGameLevelController> _stageController;
};

// The throwing stage's counter.
class VantrelEnemiesLeftUiController final : public MinigameEnemiesLeftUiController {
  ENGINE_TYPE(VantrelEnemiesLeftUiController)

 protected:
  MiniGameLevelController* StageController() const override;
};

// The flight-slicer stage's counter.
class FlightSlicerEnemiesLeftUiController final : public MinigameEnemiesLeftUiController {
  ENGINE_TYPE(FlightSlicerEnemiesLeftUiController)

 protected:
  MiniGameLevelController* StageController() const override;
};
