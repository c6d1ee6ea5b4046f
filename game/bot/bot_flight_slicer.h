#pragma once
// The level bot's play of the flight-slicer stage, through the finger alone:
//  - Aiming: the finger goes down on the aiming screen and rests until the
//    blade is ready, then drags sideways until the aim points at the nearest
//    target, and lifts: the blade is thrown there.
//  - The steering tutorial, if one shows, is closed by tapping its button.
//  - Flying: it picks the living target nearest ahead and holds the finger
//    towards its side (and height) until the blade points at it; with the
//    blade on course the finger is lifted, so the blade flies straight.
// A lost blade loses the level, which the level bot learns from the level.
#include "bot/bot_finger.h"
#include "bot/stage_bot.h"
#include "engine/scene/ref.h"

class CharacterBase;
class CharacterFlightSlicerController;
class ControllableFlightSlicer;

class BotFlightSlicer final : public StageBot {
 public:
  static constexpr float kAimTolerance = 1.0f;        // degrees off the target the throw may go
  static constexpr float kAimPixelsPerDegree = 2.0f;  // finger offset per degree still to turn
  static constexpr float kMaxAimOffset = 40.0f;       // pixels
  static constexpr int kMaxAimFrames = 240;           // then it throws as aimed
  static constexpr float kCourseTolerance = 3.0f;     // degrees: straight flight within it
  static constexpr float kHeightTolerance = 0.15f;    // metres
  static constexpr int kFramesBetweenTaps = 20;

  BotFlightSlicer(engine::Engine& engine, engine::Input& input);

  // While the stage runs, and until a finger it put down is lifted.
  bool Plays(const LevelBase& level) const override;
  void Step(LevelBase& level) override;
  void End() override;

 private:
  void Aim(LevelBase& level, CharacterFlightSlicerController& slicer);
  void Fly(LevelBase& level, ControllableFlightSlicer& blade);
  // A tutorial screen is up: its button is tapped now and then.
  bool CloseTutorial();
  CharacterBase* ChooseTarget(LevelBase& level, glm::vec3 from, glm::vec3 forward);
  void PutAimFingerDown();
  void MoveAimFinger(float offset);
  void LiftAimFinger();

  engine::Engine& _engine;
  engine::Input& _input;
  BotFinger _flightFinger;
  engine::Ref<CharacterBase> _target;
  // The aiming finger: the reader's anchor trails it, as BotFinger tracks.
  bool _isAimFingerDown = false;
  glm::vec2 _aimAnchor{0.0f};
  glm::vec2 _aimFinger{0.0f};
  int _aimFrames = 0;
  int _framesFingerUntaken = 0;
  int _framesToTap = 0;
};
