/*
 * Merges both ends' influences by bone into a list of at most eight, then picks the four heaviest
 * in descending order and rescales them.
 */
#include "engine/slicing/bone_weights.h"

namespace engine {

BoneInfluence BlendBoneInfluence(const glm::u16vec4& bonesA, const glm::vec4& weightsA, const glm::u16vec4& bonesB,
                                 const glm::vec4& weightsB, float t) {
  std::uint16_t bones[8];
  float weights[8];
  int count = 0;
  auto add = [&](std::uint16_t bone, float weight) {
    // At t = 0 or t = 1 the far end's weights become zero and stop here, so they never take up an
    // output slot.
    if (weight <= 0.0f) return;
    for (int i = 0; i < count; ++i) {
      if (bones[i] == bone) {
        weights[i] += weight;
        return;
      }
    }
    bones[count] = bone;
    weights[count++] = weight;
  };
  for (int k = 0; k < 4; ++k) add(bonesA[k], weightsA[k] * (1.0f - t));
  for (int k = 0; k < 4; ++k) add(bonesB[k], weightsB[k] * t);

  BoneInfluence out{glm::u16vec4(0), glm::vec4(0.0f)};
  float total = 0.0f;
  for (int slot = 0; slot < 4 && count > 0; ++slot) {
    int best = 0;
    for (int i = 1; i < count; ++i) {
      if (weights[i] > weights[best]) best = i;
    }
    out.bones[slot] = bones[best];
    out.weights[slot] = weights[best];
    total += weights[best];
    // The last entry moves into the picked one's place. If the list runs out early, the remaining
    // slots keep bone 0 at weight 0.
    bones[best] = bones[count - 1];
    weights[best] = weights[--count];
  }
  if (total > 0.0f) {
    out.weights /= total;
  } else {
    // Both ends unweighted: stay with a, which is what a renderer would have drawn.
    out.bones = bonesA;
    out.weights = weightsA;
  }
  return out;
}

}  // namespace engine
