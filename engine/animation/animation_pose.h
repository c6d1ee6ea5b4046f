#pragma once
// The animated values of one Animator: every bone part and component field its
// clips key, the rest values they started from, and the blend of the layers.
// Part of the Animator; game code does not use it directly.
//
// Every target takes kStride floats: a bone holds position (0-2), rotation as a
// quaternion x, y, z, w (3-6) and scale (7-9); a field holds up to four channels
// from 0. Only the parts some clip keys are ever written back, so the game may
// move what no clip animates.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/field_type.h"
#include "engine/scene/ref.h"

namespace engine {

class AnimationClip;
class AnimationCurve;
class Component;
class SceneObject;
class Transform;

class AnimationPose {
 public:
  static constexpr int kStride = 10;

  // Binds `clip` below `root` (once per clip; later calls return the same index).
  // -1 for a null clip. Curves that reach nothing are reported once per clip.
  int BindClip(const AnimationClip* clip, Transform& root);
  // Forgets the bound clips but keeps the targets and their rest values.
  void ForgetClips() { clips_.clear(); }
  // Writes the rest values back and forgets everything.
  void Reset();

  size_t TargetCount() const { return targets_.size(); }
  // Per target: 1 when its path lies in one of `mask`'s subtrees.
  std::vector<uint8_t> MaskOf(const std::vector<std::string>& mask) const;

  // One frame: Begin, then per layer SampleLayer and CommitLayer, then Apply.
  void Begin();
  // The layer's pose: clip `a` at `timeA`, cross-faded towards clip `b` at `timeB`
  // by `fade` (0..1) when `blend`; unkeyed parts take the layers below.
  void SampleLayer(int a, float timeA, bool blend, int b, float timeB, float fade);
  // Lays the sampled layer over the pose so far by `weight`, inside `mask` (null: everywhere).
  void CommitLayer(float weight, const std::vector<uint8_t>* mask);
  void Apply();

 private:
  struct Target {
    std::string key;  // path, or path + component + field
    std::string path;
    Ref<SceneObject> bone;         // set for a bone
    Ref<Component> component;      // set for a field
    void* field = nullptr;
    FieldKind fieldKind = FieldKind::Float;
    glm::vec3 restEuler{0.0f};     // degrees, for clips that key only some Euler angles
    uint16_t written = 0;          // bit per float of the stride
  };
  struct Curve {
    const AnimationCurve* curve;
    int index;   // into the values, or euler slot * 3 + axis
    bool euler;
  };
  struct EulerTarget {
    int target;
    glm::vec3 angles;  // scratch while sampling
  };
  struct BoundClip {
    Handle clip;  // generation-checked, so a freed clip never matches a new one
    std::vector<Curve> curves;
    std::vector<EulerTarget> eulers;
  };

  int FindOrAddBone(const std::string& path, Transform& transform);
  int FindOrAddField(const std::string& path, Component& component, const std::string& field, void* address,
                     FieldKind kind);
  void Sample(BoundClip& clip, float time, std::vector<float>& into);
  static void Mix(float* into, const float* other, float weight, bool bone);
  void ReadRest(const Target& target, float* out) const;
  void Write(const Target& target, const float* values) const;

  std::vector<Target> targets_;
  std::unordered_map<std::string, int> byKey_;
  std::vector<BoundClip> clips_;
  std::unordered_set<uint64_t> reported_;  // clips whose unbound curves were logged
  std::vector<float> rest_, pose_, layer_, other_;
};

}  // namespace engine
