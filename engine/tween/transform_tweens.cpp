/*
 * Starts tweens that read and write a Transform. Moves and scales hand a getter and a setter to
 * TweenTo through TweenOn, while the path and the z rotation need their own tracks and go to
 * StartTween. The callbacks and tracks hold a raw pointer to the transform, so each tween is bound
 * to the scene object: the system checks that target before it calls into the track.
 */
#include "engine/tween/transform_tweens.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace engine {
namespace {

glm::vec3 ReadPosition(const Transform& t, MoveSpace space) {
  return space == MoveSpace::World ? t.Position() : t.LocalPosition();
}

void WritePosition(Transform& t, MoveSpace space, glm::vec3 position) {
  if (space == MoveSpace::World) {
    t.SetPosition(position);
  } else {
    t.SetLocalPosition(position);
  }
}

template <class Get, class Set>
TweenHandle TweenOn(Transform& transform, Get get, Set set, TweenValueOf<Get> to, float duration) {
  return TweenTo(std::move(get), std::move(set), to, duration).SetTarget(transform.GetSceneObject());
}

// Re-reads the whole position at each step and changes one component, so an x tween and a y tween
// on one transform do not undo each other: with x at 3 and y moved to 5 by the other tween, this
// writes 3 and 5.
TweenHandle TweenAxis(Transform& transform, int axis, float to, float duration, MoveSpace space) {
  Transform* t = &transform;
  return TweenOn(
      transform, [t, axis, space] { return ReadPosition(*t, space)[axis]; },
      [t, axis, space](float value) {
        glm::vec3 position = ReadPosition(*t, space);
        position[axis] = value;
        WritePosition(*t, space, position);
      },
      to, duration);
}

class PathTrack final : public TweenTrack {
 public:
  PathTrack(Transform& transform, std::vector<glm::vec3> points, PathShape shape, MoveSpace space)
      : transform_(&transform), points_(std::move(points)), shape_(shape), space_(space) {}

  void Begin() override {
    // The start goes in front here rather than in the constructor, because a delay may have passed
    // since. From x = 1 with the single point x = 4, the path is 3 long.
    points_.insert(points_.begin(), ReadPosition(*transform_, space_));
    // Moving leaves points_ spent, which works only because Begin runs once.
    path_ = PointPath(std::move(points_), shape_);
  }
  // Overshooting eases would leave the path's ends; the path holds them instead.
  void Apply(float progress) override { WritePosition(*transform_, space_, path_.At(progress)); }

 private:
  Transform* transform_;
  std::vector<glm::vec3> points_;
  PathShape shape_;
  MoveSpace space_;
  PointPath path_;
};

class LocalRotationZTrack final : public TweenTrack {
 public:
  LocalRotationZTrack(Transform& transform, float degrees) : transform_(&transform), end_(degrees) {}

  void Begin() override {
    // x and y are written back from this one reading, so changes made to them by others during the
    // tween are overwritten.
    start_ = transform_->LocalEulerAngles();
    if (!std::isfinite(end_)) {
      LogTweenValueNotFinite("target");
      // With both ends equal, Apply writes the starting angle at any progress.
      end_ = start_.z;
    }
  }
  void Apply(float progress) override {
    transform_->SetLocalEulerAngles(glm::vec3(start_.x, start_.y, start_.z + (end_ - start_.z) * progress));
  }

 private:
  Transform* transform_;
  float end_;  // degrees
  glm::vec3 start_{0.0f};
};

bool AllFinite(const std::vector<glm::vec3>& points) {
  for (const glm::vec3& p : points) {
    if (!IsFiniteValue(p)) return false;
  }
  return true;
}

}  // namespace

TweenHandle TweenMove(Transform& transform, glm::vec3 to, float duration, MoveSpace space) {
  Transform* t = &transform;
  return TweenOn(
      transform, [t, space] { return ReadPosition(*t, space); },
      [t, space](glm::vec3 position) { WritePosition(*t, space, position); }, to, duration);
}

TweenHandle TweenMoveX(Transform& transform, float to, float duration, MoveSpace space) {
  return TweenAxis(transform, 0, to, duration, space);
}

TweenHandle TweenMoveY(Transform& transform, float to, float duration, MoveSpace space) {
  return TweenAxis(transform, 1, to, duration, space);
}

TweenHandle TweenPath(Transform& transform, std::vector<glm::vec3> points, float duration, PathShape shape,
                      MoveSpace space) {
  if (points.empty() || !AllFinite(points)) {
    LogError("Tween path for '" + transform.GetSceneObject().Name() +
             "' has no points or a point that is not finite; the object stays where it is");
    // The tween still runs: Begin puts the current position into the empty list, and a path of one
    // point holds it there, so the duration and OnComplete work as usual.
    points.clear();
  }
  return StartTween(std::make_unique<PathTrack>(transform, std::move(points), shape, space), duration)
      .SetTarget(transform.GetSceneObject());
}

TweenHandle TweenScale(Transform& transform, glm::vec3 to, float duration) {
  Transform* t = &transform;
  return TweenOn(
      transform, [t] { return t->LocalScale(); }, [t](glm::vec3 scale) { t->SetLocalScale(scale); }, to, duration);
}

TweenHandle TweenScale(Transform& transform, float uniform, float duration) {
  return TweenScale(transform, glm::vec3(uniform), duration);
}

TweenHandle TweenLocalRotationZ(Transform& transform, float degrees, float duration) {
  return StartTween(std::make_unique<LocalRotationZTrack>(transform, degrees), duration)
      .SetTarget(transform.GetSceneObject());
}

}  // namespace engine
