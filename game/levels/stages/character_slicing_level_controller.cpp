#include "levels/stages/character_slicing_level_controller.h"

#include "engine/assets/field_visitor.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"

ENGINE_DEFINE_TYPE(CharacterSlicingLevelController, engine::Component)

void CharacterSlicingLevelController::Reflect(engine::FieldVisitor& v) {
  engine::Component::Reflect(v);
  v.Field("_level", _level);
  v.Field("_slicerTemplate", _slicerTemplate);
  v.Field("_attackTime", _attackTime);
  v.Field("_timeChangeInfo", _timeChangeInfo);
  v.Field("_cuttingBoardTemplate", _cuttingBoardTemplate);
  v.Field("_sliceFXTemplate", _sliceFXTemplate);
  v.Field("_inputReader", _inputReader);
  v.Field("_draggingLayerMask", _draggingLayerMask);
  v.Field("_cuttingBoardSpawnLayerMask", _cuttingBoardSpawnLayerMask);
  v.Field("_cameraType", _cameraType);
  v.Field("_isTutorialSlicing", _isTutorialSlicing);
  v.Field("_characterDelayBetweenSlices", _characterDelayBetweenSlices);
}
