#pragma once
// The game's level bot: plays the current level for `bot win`, `bot die` and
// `bot checkpoint` through the finger alone. It reads the level to choose where to go, and
// learns the outcome from the level itself: a win is the level's own finish
// report, a death is the player's character no longer alive, a checkpoint is
// the level storing one.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bot/bot_finger.h"
#include "bot/bot_route.h"
#include "bot/level_survey.h"
#include "bot/stage_bot.h"
#include "engine/core/event.h"
#include "engine/host/level_bot.h"
#include "engine/scene/engine.h"
#include "engine/scene/ref.h"

class LevelBase;

class LevelBotPlayer final : public engine::LevelBot {
 public:
  static constexpr int kSurveyEveryFrames = 6;
  // Frames the finger may rest on the screen before the game's reader must have taken it.
  static constexpr int kFramesToTakeFinger = 3;
  // The ground looked for under a point ahead: from this far above it, this far below.
  static constexpr float kGroundProbeLift = 1.0f;   // metres
  static constexpr float kGroundProbeDepth = 3.0f;  // metres

  LevelBotPlayer(engine::Engine& engine, engine::Input& input);
  ~LevelBotPlayer() override;

  bool Begin(engine::BotGoal goal, std::string& why) override;
  Status Step(std::string& why) override;
  void End() override;

 private:
  // The level being played: the current one once it is built and not yet finished.
  LevelBase* BindLevel();
  void Unwire();
  void OnLevelFinished(bool isWin);
  bool IsFingerTaken() const;
  bool HasGround(glm::vec3 point) const;
  // A stage bot played this frame.
  bool StepStage(LevelBase& level);

  engine::Engine& _engine;
  BotFinger _finger;
  std::vector<std::unique_ptr<StageBot>> _stageBots;
  engine::BotGoal _goal = engine::BotGoal::Win;
  engine::Ref<LevelBase> _level;
  engine::ListenerId _finishListener = 0;
  std::optional<bool> _finishedAsWin;
  std::optional<BotRoute> _route;
  LevelSurvey _survey;
  int _framesToSurvey = 0;
  int _framesFingerDown = 0;
};
