/*
 * Resizes and compacts the parallel arrays, where one index means the same particle throughout, so
 * an array added to the pool must be handled in both methods.
 */
#include "engine/particles/particle_pool.h"

#include <algorithm>

namespace engine {

void ParticlePool::SetCapacity(size_t capacity) {
  capacity_ = capacity;
  count_ = std::min(count_, capacity);
  position.resize(capacity);
  velocity.resize(capacity);
  age.resize(capacity);
  lifetime.resize(capacity);
  startSize.resize(capacity);
  startColor.resize(capacity);
  size.resize(capacity);
  color.resize(capacity);
  rotation.resize(capacity);
  drawPosition.resize(capacity);
}

// Needs index < Count(). With 5 live, Remove(1) copies slot 4 over slot 1 and leaves 4, so order
// is not kept.
void ParticlePool::Remove(size_t index) {
  const size_t last = --count_;
  if (index == last) return;
  position[index] = position[last];
  velocity[index] = velocity[last];
  age[index] = age[last];
  lifetime[index] = lifetime[last];
  startSize[index] = startSize[last];
  startColor[index] = startColor[last];
  size[index] = size[last];
  color[index] = color[last];
  rotation[index] = rotation[last];
  drawPosition[index] = drawPosition[last];
}

}  // namespace engine
