#pragma once
// The bot's play of the throwing stage: it taps the stage's nearest living
// enemy where the level camera shows it, one tap at a time, until the stage is
// won. It never steers: if an enemy reaches the thrower first, the level is
// lost the way it is for a person.
//  - Taps wait until the thrower stands in the player's place (the stage's
//    reader is on only from then), and a pause between taps lets each blade
//    fly before the next is aimed.
//  - The tap leads a walking enemy by the blade's flight time, judged from how
//    far the enemy moved since the last frame.
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "bot/stage_bot.h"
#include "engine/scene/ref.h"

class CharacterBase;

class BotVantrel final : public StageBot {
 public:
  static constexpr int kFramesBetweenTaps = 15;
  static constexpr float kBladeSpeed = 18.0f;     // metres per second, the thrown blade's
  static constexpr float kEdgeMargin = 12.0f;     // pixels kept from the window's edge

  BotVantrel(engine::Engine& engine, engine::Input& input) : _engine(&engine), _input(&input) {}

  bool Plays(const LevelBase& level) const override;
  void Step(LevelBase& level) override;
  void End() override;

 private:
  // The living stage target nearest the thrower; null when none is left.
  static CharacterBase* NearestTarget(const LevelBase& level, glm::vec3 thrower);
  // Where to aim at the target this frame, with its walk ahead of the blade.
  glm::vec3 AimPoint(CharacterBase& target, glm::vec3 thrower);
  std::optional<glm::vec2> WindowPoint(const LevelBase& level, glm::vec3 world) const;

  engine::Engine* _engine;
  engine::Input* _input;
  bool _isDown = false;
  glm::vec2 _downAt{0.0f};
  int _framesToTap = 0;
  engine::Ref<CharacterBase> _tracked;
  glm::vec3 _trackedAt{0.0f};
  glm::vec3 _trackedVelocity{0.0f};  // metres per second
};
