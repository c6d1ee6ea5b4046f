#pragma once
// The player's entry jump: it stands at the curve's start facing the landing
// point, jumps along the sampled curve when the match starts, and hands over to
// the level once the landing animation reports its end on the bus.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/events/i_event_handler.h"
#include "core/utils/bezier_data.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween_handle.h"

class LevelBase;
class PlayerCharacter;

class LevelStartController : public engine::Component, public IEventHandler {
  ENGINE_TYPE(LevelStartController)

 public:
  using Callback = std::function<void()>;

  // Parameter of the first path point; the others follow in steps of 1 / Amount.
  static constexpr float kFirstPathParameter = 0.01f;
  static constexpr float kGroundRayLength = 1000.0f;  // metres

  void Reflect(engine::FieldVisitor& v) override;

  // Stands `target` on the curve's start, facing the landing point horizontally.
  void SetupOnStartPoint(engine::Transform& target) const;
  // Jumps the player along the curve; `startCallback` runs on the landing's end.
  void PrepareStart(PlayerCharacter& player, Callback startCallback);
  // Drops a pending entry: no landing and no callback any more.
  void Cancel();

  // Amount points at t = 0.01 + k / Amount, k = 0 .. Amount - 1.
  std::vector<glm::vec3> PathPoints() const;
  engine::Transform* FinishPoint() const;
  const BezierData& StartBezierSettings() const { return _startBezierSettings; }
  float JumpTime() const { return _jumpTime; }

  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override;

 protected:
  // Puts the landing point on the ground below it.
  void Start() override;
  void OnDestroy() override;

 private:
  void OnJumpEnded();
  void Unsubscribe();

  engine::Ref<LevelBase> _level;
  BezierData _startBezierSettings;
  float _jumpTime = 1.0f;  // seconds
  std::vector<std::string> _landingSounds;

  Callback _startCallback;
  engine::Ref<PlayerCharacter> _player;
  engine::TweenHandle _jumpTweener;
  bool _isSubscribed = false;
};
