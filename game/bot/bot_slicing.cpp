/*
 * Plays the ground slicing stage with queued pointer events, at most one a step. Step first
 * finishes what is under way, in a fixed order: the up of a tap, the next move of a swipe, then
 * the pause between touches; only after that may StepGround start something new. _isDown and
 * _finger record the finger's state across all of these, so Lift can raise it where it last was,
 * whichever way the stage ends.
 */
#include "bot/bot_slicing.h"

#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "camera/camera_controller.h"
#include "characters/character_base.h"
#include "characters/player_character.h"
#include "characters/stages/character_slicing_in_air_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "levels/level_base.h"
#include "levels/stages/character_slicing_level_controller.h"
#include "ui/buttons/button_pointer_listener.h"
#include "ui/screens/character_slicing_tutorial_screen.h"
#include "ui/screens_manager.h"

namespace {

// Screen angles of the swipes in turn, radians from the horizontal.
constexpr std::array<float, 4> kSwipeAngles{0.0f, 0.6f, -0.6f, 1.2f};

}  // namespace

bool BotSlicing::Plays(const LevelBase& level) const {
  if (_isDown) return true;  // the finger comes up before the route takes over
  if (const CharacterSlicingLevelController* slicing = level.CharacterSlicingLevelController();
      slicing && slicing->IsActive()) {
    return true;
  }
  const PlayerCharacter* player = level.Player();
  const CharacterSlicingInAirController* inAir = player ? player->CharacterSlicingInAirController() : nullptr;
  return inAir && inAir->IsSlicing();
}

void BotSlicing::Step(LevelBase& level) {
  CharacterSlicingLevelController* slicing = level.CharacterSlicingLevelController();
  const bool isGround = slicing && slicing->IsActive();
  if (!isGround) {
    // The window closed under the finger, or the slicing is in the air.
    _swipe.reset();
    // The pending up can be dropped here: Tap also stored its point in _finger, and Lift sends the
    // up from there.
    _tapUp.reset();
    _framesToWait = 0;
    Lift();
    return;
  }
  // A tap's up goes out one step after its down, at the same point, and before anything else is
  // considered.
  if (_tapUp) {
    _input.QueuePointer(engine::PointerPhase::Up, *_tapUp);
    _tapUp.reset();
    _isDown = false;
    _framesToWait = kFramesBetweenTouches;
    return;
  }
  if (_swipe) {
    ContinueSwipe();
    return;
  }
  if (_framesToWait > 0) {
    --_framesToWait;
    return;
  }
  StepGround(level, *slicing);
}

void BotSlicing::StepGround(LevelBase& level, CharacterSlicingLevelController& slicing) {
  CharacterBase* enemy = slicing.SlicingCharacter();
  // A new activation is either another enemy or a window that was open and has closed, so the same
  // enemy struck twice is noticed too. It restarts the swipe angles and waits 3 steps before
  // touching.
  const bool isNewActivation = enemy != _enemy.Get() || (_sawWindowOpen && !slicing.IsWindowOpen());
  _sawWindowOpen = slicing.IsWindowOpen();
  if (isNewActivation) {
    // Let the finger the route held come up first.
    _enemy = engine::Ref<CharacterBase>(enemy);
    _swipes = 0;
    _framesToWait = kFramesBetweenTouches;
    return;
  }
  // While the tutorial is up nothing else is tried, even on a step that found no button to tap.
  if (TapTutorialClose()) return;
  if (!slicing.IsWindowOpen() || slicing.CurrentCuttingBoard() == nullptr) return;
  if (enemy == nullptr || !enemy->IsAlive()) {
    // The window counts from the first press only.
    if (!slicing.IsDownButton()) Tap(glm::vec2(_input.WindowSize()) * 0.5f);
    return;
  }
  // No swipe comes back while the enemy can't be projected; the next step tries again, as no state
  // has changed yet.
  std::optional<Swipe> swipe = SwipeAcross(level, *enemy);
  if (!swipe) return;
  engine::UiSystem* ui = engine::UiSystem::Current();
  engine::SceneObject* area = ui ? ui->Raycast(swipe->from) : nullptr;
  // Until the slicing screen's touch area is up, a finger would reach nothing.
  if (area == nullptr || area->GetComponent<ButtonPointerListener>() == nullptr) return;
  _swipe = swipe;
  _finger = swipe->from;
  _input.QueuePointer(engine::PointerPhase::Down, _finger);
  _isDown = true;
  ++_swipes;
}

// Lays a straight swipe through the enemy's chest in window pixels. With the chest at (400, 300)
// and the point 0.9 m to its right at (460, 300), the reach is 60 and the first swipe runs from
// (340, 300) to (460, 300).
std::optional<BotSlicing::Swipe> BotSlicing::SwipeAcross(LevelBase& level, CharacterBase& enemy) const {
  CameraController* rig = level.CameraController();
  engine::Camera* camera = rig ? rig->CurrentCamera() : nullptr;
  const engine::Transform* centre = enemy.CenterPoint();
  if (camera == nullptr || centre == nullptr) return std::nullopt;
  const glm::vec3 chest = centre->Position() + glm::vec3(0.0f, kChestHeight, 0.0f);
  const glm::vec3 side = camera->GetTransform().Right() * kSwipeHalfLength;
  const glm::vec3 middle = camera->WorldToScreenPoint(chest);
  // Projecting a second point at the camera's side turns metres into pixels at the enemy's
  // distance, so the swipe shrinks as the enemy gets further away.
  const glm::vec3 edge = camera->WorldToScreenPoint(chest + side);
  if (middle.z <= 0.0f) return std::nullopt;  // behind the camera
  const float reach = glm::length(glm::vec2(edge) - glm::vec2(middle));
  // The angles repeat after four swipes: the fifth has _swipes at 4, and 4 % 4 is 0 again.
  const float angle = kSwipeAngles[static_cast<size_t>(_swipes) % kSwipeAngles.size()];
  const glm::vec2 along = glm::vec2(std::cos(angle), std::sin(angle)) * reach;
  // A finger stays on the screen, however close the camera holds the enemy.
  const glm::vec2 low(kEdgeMargin);
  const glm::vec2 high = glm::vec2(_input.WindowSize()) - kEdgeMargin;
  return Swipe{glm::clamp(glm::vec2(middle) - along, low, high), glm::clamp(glm::vec2(middle) + along, low, high), 0};
}

// Moves 1 to 6 put the finger at 1/6, 2/6 and so on up to the end point; the seventh call lifts
// it. With the down and the 3 steps of pause a full swipe takes 11 steps.
void BotSlicing::ContinueSwipe() {
  ++_swipe->move;
  if (_swipe->move <= kSwipeMoves) {
    const float t = static_cast<float>(_swipe->move) / static_cast<float>(kSwipeMoves);
    _finger = glm::mix(_swipe->from, _swipe->to, t);
    _input.QueuePointer(engine::PointerPhase::Move, _finger);
    return;
  }
  _swipe.reset();
  Lift();
  _framesToWait = kFramesBetweenTouches;
}

// Returns whether the tutorial is up, not whether a tap was made. The first button that is
// interactable and has a centre gets the tap.
bool BotSlicing::TapTutorialClose() {
  ScreensManager* screens = ScreensManager::ExistingInstance();
  auto* tutorial = screens ? dynamic_cast<CharacterSlicingTutorialScreen*>(screens->CurrentScreen()) : nullptr;
  if (tutorial == nullptr || !tutorial->IsActive()) return false;
  engine::UiSystem* ui = engine::UiSystem::Current();
  if (ui == nullptr) return true;
  for (engine::Button* button : tutorial->GetSceneObject().GetComponentsInChildren<engine::Button>()) {
    if (!ui->IsInteractable(button->GetSceneObject())) continue;
    if (const std::optional<glm::vec2> at = ui->CenterOf(button->GetSceneObject())) {
      Tap(*at);
      break;
    }
  }
  return true;
}

void BotSlicing::Tap(glm::vec2 at) {
  _input.QueuePointer(engine::PointerPhase::Down, at);
  _isDown = true;
  _finger = at;
  _tapUp = at;
}

// Does nothing when the finger is already up, so callers need not check and no second up is
// queued.
void BotSlicing::Lift() {
  if (!_isDown) return;
  _input.QueuePointer(engine::PointerPhase::Up, _finger);
  _isDown = false;
}

void BotSlicing::End() {
  _swipe.reset();
  _tapUp.reset();
  Lift();
  // With no enemy remembered, the next one StepGround meets counts as a new activation and starts
  // from the first angle.
  _enemy.Reset();
  _sawWindowOpen = false;
  _framesToWait = 0;
}
