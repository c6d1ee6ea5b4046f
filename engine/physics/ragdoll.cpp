/*
 * Searches for the bone bodies anew on every call and keeps no list, so bones added or removed in
 * between need no bookkeeping.
 */
#include "engine/physics/ragdoll.h"

#include "engine/scene/scene_object.h"

namespace engine {

ENGINE_DEFINE_TYPE(Ragdoll, Component)

std::vector<Rigidbody*> Ragdoll::Bones() const {
  return GetSceneObject().GetComponentsInChildren<Rigidbody>(true);
}

void Ragdoll::SetSimulated(bool simulated) {
  for (Rigidbody* bone : Bones()) bone->SetKinematic(!simulated);
}

bool Ragdoll::IsSimulated() const {
  for (Rigidbody* bone : Bones()) {
    if (!bone->IsKinematic()) return true;
  }
  // Also the answer when there are no bones.
  return false;
}

void Ragdoll::AddForce(glm::vec3 force, ForceMode mode) {
  for (Rigidbody* bone : Bones()) bone->AddForce(force, mode);
}

}  // namespace engine
