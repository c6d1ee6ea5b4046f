#pragma once
// Skin weights of a vertex made between two others: the nearer vertex's
// influences weigh more, at most four survive, and they sum to one again.
#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace engine {

struct BoneInfluence {
  glm::u16vec4 bones;
  glm::vec4 weights;
};

// t = 0 gives a, t = 1 gives b.
BoneInfluence BlendBoneInfluence(const glm::u16vec4& bonesA, const glm::vec4& weightsA, const glm::u16vec4& bonesB,
                                 const glm::vec4& weightsB, float t);

}  // namespace engine
