/*
 * Turns one shot into several pellets. Start draws the spread offsets and puts the spawning off to
 * the end of the frame; SpawnPellets then creates the pellets from the shot's position and forward
 * at that moment and destroys the shot.
 */
#include "characters/weapons/bullets/buckshot.h"

#include <cmath>
#include <vector>

#include "core/delay_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene.h"

ENGINE_DEFINE_TYPE(Buckshot, BulletBase)

namespace {

// Uniform inside the unit circle: rejection from the square around it.
glm::vec2 RandomInsideUnitCircle() {
  engine::Random& random = engine::Random::Shared();
  for (;;) {
    const glm::vec2 point(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
    // The circle covers about 79 percent of the square, so the loop seldom needs more than a few
    // draws.
    if (glm::dot(point, point) <= 1.0f) return point;
  }
}

}  // namespace

void Buckshot::Reflect(engine::FieldVisitor& v) {
  BulletBase::Reflect(v);
  v.Field("_buckEntityCount", _buckEntityCount);
  v.Field("_spreadRadius", _spreadRadius);
  v.Field("_buckEntityTemplate", _buckEntityTemplate);
}

int Buckshot::PelletCount(float buckEntityCount) {
  // Written as a negated test so that NaN also gives 0 and never reaches the conversion to int.
  if (!(buckEntityCount > 0.0f)) return 0;
  return static_cast<int>(std::ceil(buckEntityCount));
}

void Buckshot::Start() {
  const int count = PelletCount(_buckEntityCount);
  std::vector<glm::vec2> offsets;
  offsets.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) offsets.push_back(i == 0 ? glm::vec2(0.0f) : RandomInsideUnitCircle() * _spreadRadius);
  // The offsets are captured by value, since the local vector is gone when the call runs.
  DelayManager::Instance().ExecuteInEndOnFrame([this, offsets] { SpawnPellets(offsets); }, this);
}

void Buckshot::SpawnPellets(const std::vector<glm::vec2>& offsets) {
  if (!_buckEntityTemplate) {
    engine::LogWarning("Buckshot '" + Name() + "' has no pellet template; it fires nothing");
  } else {
    engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    const glm::vec3 forward = transform.Forward();
    for (const glm::vec2& offset : offsets) {
      engine::SceneObject& pellet = engine::Instantiate(*_buckEntityTemplate, transform.Parent());
      pellet.GetTransform().SetPosition(position);
      const glm::vec3 direction = forward + glm::vec3(offset.x, offset.y, 0.0f);
      // A wide spread can cancel the forward: (0, -1, 0) plus an offset of (0, 1) is zero, and
      // normalizing that would give NaN. Such a pellet takes the shot's own heading.
      pellet.GetTransform().SetForward(glm::length(direction) > 1e-5f ? glm::normalize(direction) : forward);
    }
  }
  // Outside the branch, so a shot without a template is removed as well.
  engine::Destroy(GetSceneObject());
}
