#include "bot/bot_flight_slicer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "characters/character_base.h"
#include "characters/player_character.h"
#include "characters/stages/character_flight_slicer_controller.h"
#include "engine/ui/ui_system.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/level_targets_controller.h"
#include "levels/stages/flight_slicer_level_controller.h"
#include "stages/controllable_flight_slicer.h"
#include "ui/screens/stages/flight_slicer_screen.h"
#include "ui/screens/tutorial_screen_base.h"
#include "ui/screens_manager.h"

namespace {

// Frames a finger may rest on a touch area before its reader must have taken it.
constexpr int kFramesToTakeFinger = 3;
// Height error (metres) that asks for a full climb or dive.
constexpr float kFullClimb = 0.5f;

float Yaw(glm::vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

float WrapDegrees(float angle) { return std::remainder(angle, 360.0f); }

glm::vec3 AimPoint(CharacterBase& character) {
  if (const engine::Transform* centre = character.CenterPoint()) return centre->Position();
  return character.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
}

CharacterFlightSlicerController* PlayerSlicer(const LevelBase& level) {
  PlayerCharacter* player = level.Player();
  return player ? player->CharacterFlightSlicerController() : nullptr;
}

template <class Screen>
Screen* CurrentScreenAs() {
  ScreensManager* screens = ScreensManager::ExistingInstance();
  return screens ? dynamic_cast<Screen*>(screens->CurrentScreen()) : nullptr;
}

}  // namespace

BotFlightSlicer::BotFlightSlicer(engine::Engine& engine, engine::Input& input)
    : _engine(engine), _input(input), _flightFinger(input) {}

bool BotFlightSlicer::Plays(const LevelBase& level) const {
  if (_isAimFingerDown || _flightFinger.IsDown()) return true;
  const FlightSlicerLevelController* stage = level.FlightSlicerController();
  const CharacterFlightSlicerController* slicer = PlayerSlicer(level);
  // A stage whose blade never came runs on as the ordinary level.
  return stage && stage->IsRunning() && slicer && slicer->HasSlicer();
}

void BotFlightSlicer::Step(LevelBase& level) {
  FlightSlicerLevelController* stage = level.FlightSlicerController();
  CharacterFlightSlicerController* slicer = PlayerSlicer(level);
  if (!stage || !stage->IsRunning() || !slicer || !slicer->HasSlicer()) {
    End();
    return;
  }
  if (CloseTutorial()) return;
  ControllableFlightSlicer* blade = slicer->CurrentFlightSlicer();
  if (blade->IsActive()) {
    LiftAimFinger();
    Fly(level, *blade);
    return;
  }
  if (slicer->IsThrowing()) {
    LiftAimFinger();
    return;
  }
  Aim(level, *slicer);
}

void BotFlightSlicer::End() {
  _flightFinger.Lift();
  LiftAimFinger();
  _target.Reset();
  _framesFingerUntaken = 0;
  _framesToTap = 0;
}

void BotFlightSlicer::Aim(LevelBase& level, CharacterFlightSlicerController& slicer) {
  if (!_isAimFingerDown) {
    PutAimFingerDown();
    return;
  }
  if (!slicer.IsReadyToLaunch()) {
    // The finger rests until the stage has turned the camera; the aiming
    // screen's touch area must have taken it, else it goes down afresh.
    const FlightSlicerLevelController* stage = level.FlightSlicerController();
    const InputReaderBase* reader = stage ? stage->DefaultInputReader() : nullptr;
    if (reader && !reader->IsDrag() && ++_framesFingerUntaken > kFramesToTakeFinger) LiftAimFinger();
    return;
  }
  const engine::Transform* look = slicer.LookTarget();
  CharacterBase* target = look ? ChooseTarget(level, look->Position(), look->Forward()) : nullptr;
  const float error = target ? WrapDegrees(Yaw(AimPoint(*target) - look->Position()) - Yaw(look->Forward())) : 0.0f;
  // Lifting the finger throws the blade.
  if (std::abs(error) <= kAimTolerance || ++_aimFrames > kMaxAimFrames) {
    LiftAimFinger();
    return;
  }
  MoveAimFinger(std::clamp(error * kAimPixelsPerDegree, -kMaxAimOffset, kMaxAimOffset));
}

void BotFlightSlicer::Fly(LevelBase& level, ControllableFlightSlicer& blade) {
  // The blade hears the finger only through the steering screen's touch area.
  if (!CurrentScreenAs<FlightSlicerScreen>()) {
    _flightFinger.Lift();
    return;
  }
  const InputReaderBase* reader = blade.GetSceneObject().GetComponent<InputReaderBase>();
  if (_flightFinger.IsDown() && reader && !reader->IsDrag()) {
    if (++_framesFingerUntaken > kFramesToTakeFinger) {
      _flightFinger.Lift();
      _framesFingerUntaken = 0;
    }
    return;
  }
  _framesFingerUntaken = 0;
  const engine::Transform& transform = blade.GetTransform();
  CharacterBase* target = ChooseTarget(level, transform.Position(), transform.Forward());
  if (!target) {
    _flightFinger.Lift();
    return;
  }
  // The blade flies level: its own frame is turned about the vertical only.
  const glm::vec3 local = glm::inverse(transform.Rotation()) * (AimPoint(*target) - transform.Position());
  const float bearing = Yaw(local);
  glm::vec2 steer(0.0f);  // x sideways, y up, as the finger drags
  if (std::abs(bearing) > kCourseTolerance) steer.x = bearing > 0.0f ? 1.0f : -1.0f;
  if (std::abs(local.y) > kHeightTolerance) steer.y = std::clamp(local.y / kFullClimb, -1.0f, 1.0f);
  // BotFinger takes headings with +y up the screen.
  _flightFinger.Steer(steer);
}

bool BotFlightSlicer::CloseTutorial() {
  const TutorialScreenBase* tutorial = CurrentScreenAs<TutorialScreenBase>();
  if (!tutorial) {
    _framesToTap = 0;
    return false;
  }
  _flightFinger.Lift();
  LiftAimFinger();
  if (--_framesToTap > 0) return true;
  _framesToTap = kFramesBetweenTaps;
  engine::UiSystem* ui = _engine.GetService<engine::UiSystem>();
  if (!ui) return true;
  for (const engine::UiButtonInfo& button : ui->VisibleButtons()) {
    if (!button.object || !button.object->GetTransform().IsChildOf(tutorial->GetTransform())) continue;
    _input.QueuePointer(engine::PointerPhase::Down, button.center);
    _input.QueuePointer(engine::PointerPhase::Up, button.center);
    break;
  }
  return true;
}

CharacterBase* BotFlightSlicer::ChooseTarget(LevelBase& level, glm::vec3 from, glm::vec3 forward) {
  const LevelTargetsController* targets = level.TargetsController();
  if (!targets) return nullptr;
  const std::vector<CharacterBase*> living = targets->CurrentTargetCharacters();
  CharacterBase* kept = _target.Get();
  if (kept && kept->IsAlive() && std::ranges::find(living, kept) != living.end()) return kept;
  // The nearest, counting a target to the side or behind as farther away.
  CharacterBase* best = nullptr;
  float bestCost = std::numeric_limits<float>::max();
  for (CharacterBase* character : living) {
    if (!character || !character->IsAlive()) continue;
    const glm::vec3 to = AimPoint(*character) - from;
    const float turn = std::abs(WrapDegrees(Yaw(to) - Yaw(forward)));
    const float cost = glm::length(to) * (1.0f + turn / 90.0f);
    if (cost < bestCost) {
      bestCost = cost;
      best = character;
    }
  }
  _target = engine::Ref<CharacterBase>(best);
  return best;
}

void BotFlightSlicer::PutAimFingerDown() {
  _aimFinger = glm::vec2(_input.WindowSize()) * 0.5f;
  _aimAnchor = _aimFinger;
  _input.QueuePointer(engine::PointerPhase::Down, _aimFinger);
  _isAimFingerDown = true;
  _aimFrames = 0;
  _framesFingerUntaken = 0;
}

void BotFlightSlicer::MoveAimFinger(float offset) {
  _aimFinger = _aimAnchor + glm::vec2(offset, 0.0f);
  _input.QueuePointer(engine::PointerPhase::Move, _aimFinger);
  // The reader turns the aim by the finger's offset from its anchor, then moves the anchor towards the finger.
  _aimAnchor += (_aimFinger - _aimAnchor) * InputReaderBase::kDefaultCoefficientOfConvergence;
}

void BotFlightSlicer::LiftAimFinger() {
  if (!_isAimFingerDown) return;
  _input.QueuePointer(engine::PointerPhase::Up, _aimFinger);
  _isAimFingerDown = false;
}
