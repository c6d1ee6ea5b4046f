#pragma once
// The character-slicing stage on the level's side: a struck enemy is cut by
// swipes across the screen for a short window. The level never initialises
// it; the player's slicing strike activates it.
#include <memory>
#include <string>

#include "core/i_full_inititable.h"
#include "core/time_change_info.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "engine/scene/ref.h"

class InputReaderBase;
class LevelBase;

class CharacterSlicingLevelController : public engine::Component, public IFullInititable {
  ENGINE_TYPE(CharacterSlicingLevelController)

 public:
  static constexpr int kDefaultSlicingLayer = 14;
  static constexpr float kDefaultDelayBetweenSlices = 0.1f;  // seconds

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize() override {}
  void Dispose() override {}

 private:
  engine::Ref<LevelBase> _level;
  std::shared_ptr<const engine::Template> _slicerTemplate;
  float _attackTime = 1.0f;  // seconds, real time
  TimeChangeInfo _timeChangeInfo = TimeChangeInfo::DefaultSlowMo;
  std::shared_ptr<const engine::Template> _cuttingBoardTemplate;
  std::shared_ptr<const engine::Template> _sliceFXTemplate;
  engine::Ref<InputReaderBase> _inputReader;
  engine::LayerMask _draggingLayerMask = engine::LayerMask{1} << kDefaultSlicingLayer;
  engine::LayerMask _cuttingBoardSpawnLayerMask = engine::LayerMask{1} << kDefaultSlicingLayer;
  std::string _cameraType;
  bool _isTutorialSlicing = false;
  float _characterDelayBetweenSlices = kDefaultDelayBetweenSlices;
};
