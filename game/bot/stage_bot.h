#pragma once
// The level bot's play of one kind of special stage. While that stage runs the
// route has nothing to steer, so the bot hands each frame to the stage bot that
// knows the stage; it taps, drags and swipes through the same pointer input.
#include <memory>
#include <vector>

#include "engine/platform/input.h"
#include "engine/scene/engine.h"

class LevelBase;

class StageBot {
 public:
  virtual ~StageBot() = default;
  // This bot's stage runs in the level, so the frame is the stage bot's.
  virtual bool Plays(const LevelBase& level) const = 0;
  virtual void Step(LevelBase& level) = 0;
  // The level is over or the bot stops: lift any finger still down.
  virtual void End() = 0;
};

// One bot for every kind of stage the game has.
std::vector<std::unique_ptr<StageBot>> MakeStageBots(engine::Engine& engine, engine::Input& input);
