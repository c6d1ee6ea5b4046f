/*
 * Runs the current level towards a goal and reports whether it was reached. Begin has to come
 * first, as it creates the route that Step uses. A step binds the level if needed, judges the
 * outcome, lets a stage bot take the frame if its stage is on, and otherwise surveys the level and
 * steers the finger along the route's heading. The level's finish arrives through a listener that
 * only stores the result; the next step reads it.
 */
#include "bot/level_bot_player.h"

#include "characters/movement/movement_controller_player.h"
#include "characters/player_character.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"
#include "input/input_reader_base.h"
#include "levels/level_base.h"
#include "levels/levels_manager.h"

namespace {

bool HasEnemy(const LevelSurvey& survey) {
  for (const SurveyedCharacter& character : survey.characters) {
    if (character.isEnemy) return true;
  }
  return false;
}

}  // namespace

LevelBotPlayer::LevelBotPlayer(engine::Engine& engine, engine::Input& input)
    : _engine(engine), _finger(input), _stageBots(MakeStageBots(engine, input)) {}

// The level's listener captures this bot, so it must be removed before the bot is gone, even if
// End was not called.
LevelBotPlayer::~LevelBotPlayer() { Unwire(); }

bool LevelBotPlayer::Begin(engine::BotGoal goal, std::string& /*why*/) {
  _goal = goal;
  _finishedAsWin.reset();
  _route.emplace(goal, [this](glm::vec3 point) { return HasGround(point); });
  // Zero makes the first steering step take a fresh survey instead of using the last run's.
  _framesToSurvey = 0;
  _framesFingerDown = 0;
  return true;
}

LevelBase* LevelBotPlayer::BindLevel() {
  if (LevelBase* bound = _level.Get()) return bound;
  LevelsManager* levels = LevelsManager::ExistingInstance();
  LevelBase* level = levels ? levels->CurrentLevel() : nullptr;
  // A level that is already over is not bound, as its finish report would not come any more. Once
  // bound, a level is kept past its finish so that Step can still read the result.
  if (level == nullptr || level->IsLevelFinished()) return nullptr;
  _level = engine::Ref<LevelBase>(level);
  _finishListener = level->OnLevelFinished.Add([this](bool isWin) { OnLevelFinished(isWin); });
  return level;
}

LevelBotPlayer::Status LevelBotPlayer::Step(std::string& why) {
  // Read before BindLevel, which sets the listener. It tells a level that has not appeared yet
  // from one that was bound and has vanished.
  const bool wasBound = _finishListener != 0;
  LevelBase* level = BindLevel();
  if (level == nullptr) {
    if (!wasBound) return Status::Playing;  // the level is still being built
    why = "the level is gone";
    return Status::Failed;
  }
  const PlayerCharacter* player = level->Player();
  if (_goal == engine::BotGoal::Die) {
    // Checked before the finish report, so a death that also ends the level counts as reached and
    // not as a loss.
    if (player == nullptr || !player->IsAlive()) return Status::Reached;
    if (_finishedAsWin) {
      why = *_finishedAsWin ? "the level was won" : "the level was lost before the player died";
      return Status::Failed;
    }
  } else if (_goal == engine::BotGoal::Checkpoint) {
    // A stored checkpoint counts even if the player died or the level ended by the same step.
    if (level->HasCheckpoint()) return Status::Reached;
    if (_finishedAsWin || player == nullptr || !player->IsAlive()) {
      why = "the level ended before a checkpoint";
      return Status::Failed;
    }
  } else {
    // The level's own report goes before the player's state, so a reported win holds whether or
    // not the player is still alive.
    if (_finishedAsWin) {
      if (*_finishedAsWin) return Status::Reached;
      why = "the level was lost";
      return Status::Failed;
    }
    if (player == nullptr || !player->IsAlive()) {
      why = "the player was killed";
      return Status::Failed;
    }
  }

  // Comes after the outcome checks, so a goal reached or lost during a special stage is still
  // reported.
  if (StepStage(*level)) return Status::Playing;
  // The survey is reused between refreshes: set to 6, the count reaches 0 on the sixth steering
  // step after it.
  if (--_framesToSurvey <= 0) {
    _survey = SurveyLevel(*level);
    _framesToSurvey = kSurveyEveryFrames;
  }
  if (_goal == engine::BotGoal::Checkpoint && _survey.checkpoints.empty()) {
    why = "the level has no checkpoint to reach";
    return Status::Failed;
  }
  if (_goal == engine::BotGoal::Die && _survey.killZones.empty() && !HasEnemy(_survey)) {
    why = "nothing in the level can kill the player";
    return Status::Failed;
  }
  // The player can't be null here: under each of the three goals a missing player has already
  // returned.
  const engine::Transform* centre = player->CenterPoint();
  const glm::vec3 at = centre ? centre->Position() : player->GetTransform().Position();
  const glm::vec2 heading = _route->Heading(_survey, at, _engine.GetTime().RealtimeSinceStartup());

  // Until the game screen's touch area takes the finger, it is put down afresh.
  if (_finger.IsDown() && ++_framesFingerDown > kFramesToTakeFinger && !IsFingerTaken()) {
    _finger.Lift();
    _framesFingerDown = 0;
    return Status::Playing;
  }
  if (!_finger.IsDown()) _framesFingerDown = 0;
  _finger.Steer(heading);
  return Status::Playing;
}

// The first stage bot that claims the frame gets it, so the list's order decides. The route's own
// finger comes up first, or two presses would share one pointer.
bool LevelBotPlayer::StepStage(LevelBase& level) {
  for (const std::unique_ptr<StageBot>& stageBot : _stageBots) {
    if (!stageBot->Plays(level)) continue;
    _finger.Lift();
    _framesFingerDown = 0;
    stageBot->Step(level);
    return true;
  }
  return false;
}

void LevelBotPlayer::End() {
  _finger.Lift();
  for (const std::unique_ptr<StageBot>& stageBot : _stageBots) stageBot->End();
  Unwire();
  _route.reset();
}

void LevelBotPlayer::Unwire() {
  // The level may have been destroyed already, its listeners with it; then only the bot's own
  // record is cleared.
  if (LevelBase* level = _level.Get(); level != nullptr && _finishListener != 0) {
    level->OnLevelFinished.Remove(_finishListener);
  }
  _finishListener = 0;
  _level.Reset();
}

void LevelBotPlayer::OnLevelFinished(bool isWin) {
  // The first report stands; a later one can't turn a win into a loss.
  if (!_finishedAsWin) _finishedAsWin = isWin;
}

// For a point at height 2 the ray starts at 3 and runs 4 m down to -1. It starts above the point
// so that a slightly rising floor is still hit, and trigger volumes don't count as ground. Without
// a physics world the answer is yes, so the route is not stopped.
bool LevelBotPlayer::HasGround(glm::vec3 point) const {
  engine::PhysicsWorld* physics = _engine.GetService<engine::PhysicsWorld>();
  if (physics == nullptr) return true;
  const glm::vec3 from = point + glm::vec3(0.0f, kGroundProbeLift, 0.0f);
  return physics->RayCast(from, glm::vec3(0.0f, -1.0f, 0.0f), nullptr, kGroundProbeLift + kGroundProbeDepth,
                          engine::Layers::Bit(0), engine::QueryTriggers::Ignore);
}

bool LevelBotPlayer::IsFingerTaken() const {
  const LevelBase* level = _level.Get();
  const PlayerCharacter* player = level ? level->Player() : nullptr;
  const auto* movement = player ? dynamic_cast<const MovementControllerPlayer*>(player->MovementController()) : nullptr;
  const InputReaderBase* reader = movement ? movement->InputReader() : nullptr;
  // Without a reader to ask (a play mode of its own), trust the finger.
  return reader == nullptr || reader->IsDrag();
}
