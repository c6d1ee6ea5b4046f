#pragma once
// The level bot's play of character slicing. On the ground it closes the
// tutorial if one is up, then swipes across the struck enemy, as the level
// camera shows it, until the enemy is cut apart; the stage closes its window
// itself. In the air the player's animation does the cutting, so the bot only
// keeps its finger off the screen. A finger still down when the stage ends is
// lifted before the route steers again.
//  - Each swipe crosses the enemy's chest at another angle, from one side of
//    the body to the other.
//  - A struck enemy that died some other way still gets one tap: the window
//    only starts counting at the first press.
#include <optional>

#include <glm/vec2.hpp>

#include "bot/stage_bot.h"
#include "engine/scene/ref.h"

class CharacterBase;
class CharacterSlicingLevelController;

class BotSlicing final : public StageBot {
 public:
  static constexpr int kSwipeMoves = 6;       // frames of movement per swipe
  static constexpr int kFramesBetweenTouches = 3;
  static constexpr float kSwipeHalfLength = 0.9f;  // metres each side of the chest
  static constexpr float kChestHeight = 0.3f;      // metres above the centre point
  static constexpr float kEdgeMargin = 12.0f;      // window pixels kept from the edge

  explicit BotSlicing(engine::Input& input) : _input(input) {}

  bool Plays(const LevelBase& level) const override;
  void Step(LevelBase& level) override;
  void End() override;

 private:
  struct Swipe {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    int move = 0;  // moves made after the down
  };

  void StepGround(LevelBase& level, CharacterSlicingLevelController& slicing);
  // Down, then up on the next step, at a window point.
  void Tap(glm::vec2 at);
  bool TapTutorialClose();
  std::optional<Swipe> SwipeAcross(LevelBase& level, CharacterBase& enemy) const;
  void ContinueSwipe();
  void Lift();

  engine::Input& _input;
  engine::Ref<CharacterBase> _enemy;  // the one of the current activation
  bool _sawWindowOpen = false;        // at the last step
  std::optional<Swipe> _swipe;
  std::optional<glm::vec2> _tapUp;  // where a tap lifts on the next step
  bool _isDown = false;
  glm::vec2 _finger{0.0f};
  int _framesToWait = 0;
  int _swipes = 0;
};
