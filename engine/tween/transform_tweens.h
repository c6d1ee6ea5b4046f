#pragma once
// Tweens of a Transform. Each is bound to the transform's scene object, so it
// ends silently when the object is destroyed. Every one starts from the value
// the transform has when its delay is over.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/tween/point_path.h"
#include "engine/tween/tween_handle.h"

namespace engine {

class Transform;

enum class MoveSpace : int32_t { World, Local };

TweenHandle TweenMove(Transform& transform, glm::vec3 to, float duration, MoveSpace space = MoveSpace::World);
// One axis only, so x and y can run side by side with their own eases.
TweenHandle TweenMoveX(Transform& transform, float to, float duration, MoveSpace space = MoveSpace::World);
TweenHandle TweenMoveY(Transform& transform, float to, float duration, MoveSpace space = MoveSpace::World);
// From where the transform stands through `points`, at an even speed.
TweenHandle TweenPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                      PathShape shape = PathShape::Linear, MoveSpace space = MoveSpace::World);
TweenHandle TweenScale(Transform& transform, glm::vec3 to, float duration);  // local scale
TweenHandle TweenScale(Transform& transform, float uniform, float duration);
// Local z angle in degrees, turned through the numbers (0 -> 360 is a full turn);
// the x and y angles it started with are kept.
TweenHandle TweenLocalRotationZ(Transform& transform, float degrees, float duration);

}  // namespace engine
