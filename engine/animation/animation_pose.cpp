/*
 * Blends clips in one flat array of floats and writes the result to bones and component fields.
 * Binding resolves each curve to a slot of that array; a target met for the first time also has
 * its present value recorded as its rest value. A frame starts from the rest values, lays each
 * sampled layer over the pose so far, and writes out the slots that bound curves have marked.
 * Targets and rest values grow together while binding, so binding has to be complete before masks
 * are made or a frame begins.
 */
#include "engine/animation/animation_pose.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/assets/field_visitor.h"
#include "engine/scene/euler_angles.h"
#include "engine/core/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

constexpr int kRotation = 3;
constexpr int kScale = 7;
// Bit i stands for float i of the stride, so these masks follow the offsets above: bits 0-2, 3-6
// and 7-9.
constexpr uint16_t kPositionBits = 0b0000000111;
constexpr uint16_t kRotationBits = 0b0001111000;
constexpr uint16_t kScaleBits = 0b1110000000;

// "localPosition.x" -> ("localPosition", 0); no channel suffix -> (-1).
struct Property {
  std::string_view name;
  int channel = -1;
};

// Accepts exactly one character after the last dot, in either the xyzw or the rgba spelling:
// "color.g" gives ("color", 1). Anything else, such as "light.range", comes back whole with
// channel -1.
Property SplitProperty(std::string_view property) {
  const size_t dot = property.rfind('.');
  if (dot == std::string_view::npos || dot + 2 != property.size()) return {property, -1};
  const std::string_view channels[] = {"xr", "yg", "zb", "wa"};
  for (int c = 0; c < 4; ++c) {
    if (channels[c].find(property.back()) != std::string_view::npos) return {property.substr(0, dot), c};
  }
  return {property, -1};
}

// Zero marks a kind that cannot be animated; BindClip then refuses the curve.
int FieldChannels(FieldKind kind) {
  switch (kind) {
    case FieldKind::Float:
    case FieldKind::Double: return 1;
    case FieldKind::Vec2: return 2;
    case FieldKind::Vec3: return 3;
    case FieldKind::Vec4: return 4;
    default: return 0;
  }
}

// Borrows a component's Reflect to look a field up by name and keeps the address and kind of the
// first match. The kind stays Float when nothing matches, so the address has to be tested before
// the kind means anything.
class FieldFinder final : public FieldVisitor {
 public:
  explicit FieldFinder(std::string_view name) : name_(name) {}
  void Visit(std::string_view name, void* value, const FieldType& type) override {
    if (!address && name == name_) {
      address = value;
      kind = type.kind;
    }
  }
  void* address = nullptr;
  FieldKind kind = FieldKind::Float;

 private:
  std::string_view name_;
};

}  // namespace

// The path alone is the key, so all clips that animate a bone share one target. Its rest pose is
// read here, on first sight, and later bindings leave it alone; reading it again during play would
// record an animated pose as the rest pose.
int AnimationPose::FindOrAddBone(const std::string& path, Transform& transform) {
  if (auto it = byKey_.find(path); it != byKey_.end()) return it->second;
  Target target;
  target.key = path;
  target.path = path;
  target.bone = Ref<SceneObject>(transform.GetSceneObject());
  target.restEuler = transform.LocalEulerAngles();
  targets_.push_back(std::move(target));
  // The new block must exist before ReadRest fills it, and its position has to match the target's
  // index: target 2 owns floats 20 to 29.
  rest_.resize(targets_.size() * kStride);
  ReadRest(targets_.back(), &rest_[(targets_.size() - 1) * kStride]);
  byKey_.emplace(path, static_cast<int>(targets_.size() - 1));
  return static_cast<int>(targets_.size() - 1);
}

int AnimationPose::FindOrAddField(const std::string& path, Component& component, const std::string& field,
                                  void* address, FieldKind kind) {
  // Line breaks separate the parts, so fields of one component, and components on one object, get
  // distinct targets.
  const std::string key = path + '\n' + component.Type().name + '\n' + field;
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  Target target;
  target.key = key;
  target.path = path;
  target.component = Ref<Component>(component);
  // This points straight into the component, so ReadRest and Write test the component reference
  // before they use it.
  target.field = address;
  target.fieldKind = kind;
  targets_.push_back(std::move(target));
  rest_.resize(targets_.size() * kStride);
  ReadRest(targets_.back(), &rest_[(targets_.size() - 1) * kStride]);
  byKey_.emplace(key, static_cast<int>(targets_.size() - 1));
  return static_cast<int>(targets_.size() - 1);
}

// Resolves each curve to a slot once, so that sampling needs no lookups by name. Curves without a
// component name address the transform; the others address a reflected field. A curve that finds
// no target is counted and skipped while the rest of the clip still binds.
int AnimationPose::BindClip(const AnimationClip* clip, Transform& root) {
  if (!clip) return -1;
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].clip == clip->GetHandle()) return static_cast<int>(i);
  }
  const bool sound = clip->Validate();
  BoundClip bound;
  bound.clip = clip->GetHandle();
  int unbound = 0;
  std::string firstUnbound;
  for (const ClipCurve& c : clip->curves) {
    // One bad curve does not cost the whole clip: only those that fail their own check are left
    // out.
    if (!sound && !c.curve.Check().empty()) continue;  // reported by Validate
    Transform* transform = c.path.empty() ? &root : root.Find(c.path);
    const Property property = SplitProperty(c.property);
    int target = -1;
    int slot = -1;
    bool euler = false;
    if (transform && c.component.empty()) {
      if (property.channel >= 0 && property.channel < 3 && property.name == "localPosition") {
        slot = property.channel;
      } else if (property.channel >= 0 && property.name == "localRotation") {
        slot = kRotation + property.channel;
      } else if (property.channel >= 0 && property.channel < 3 && property.name == "localScale") {
        slot = kScale + property.channel;
      } else if (property.channel >= 0 && property.channel < 3 && property.name == "localEulerAngles") {
        slot = property.channel;
        euler = true;
      }
      if (slot >= 0) target = FindOrAddBone(c.path, *transform);
    } else if (transform) {
      if (Component* component = transform->GetSceneObject().GetComponent(c.component)) {
        FieldFinder finder(property.name);
        component->Reflect(finder);
        const int channels = FieldChannels(finder.kind);
        const int channel = property.channel < 0 ? 0 : property.channel;
        // A single-number field takes no suffix; a vector field needs one.
        const bool fits = finder.address && channels > 0 && channel < channels && (property.channel < 0) == (channels == 1);
        if (fits) {
          target = FindOrAddField(c.path, *component, std::string(property.name), finder.address, finder.kind);
          slot = channel;
        }
      }
    }
    if (target < 0) {
      if (unbound++ == 0) firstUnbound = "\"" + c.path + "\" " + (c.component.empty() ? "" : c.component + ".") + c.property;
      continue;
    }
    if (euler) {
      // The Euler axes of a bone share one entry per clip, because they must be joined before they
      // make a rotation. The index packs entry and axis: entry 2, axis y gives 2 * 3 + 1 = 7.
      auto it = std::find_if(bound.eulers.begin(), bound.eulers.end(), [&](const EulerTarget& e) { return e.target == target; });
      if (it == bound.eulers.end()) it = bound.eulers.insert(bound.eulers.end(), {target, glm::vec3(0.0f)});
      bound.curves.push_back({&c.curve, static_cast<int>(it - bound.eulers.begin()) * 3 + slot, true});
      // Even a single keyed angle changes the whole quaternion, so all four rotation floats are
      // marked.
      targets_[target].written |= kRotationBits;
    } else {
      bound.curves.push_back({&c.curve, target * kStride + slot, false});
      targets_[target].written |= static_cast<uint16_t>(1u << slot);
    }
  }
  // Index and generation together identify the clip. Reset leaves reported_ alone, so binding the
  // clip again does not repeat the warning.
  const uint64_t key = (uint64_t{bound.clip.index} << 32) | bound.clip.generation;
  if (unbound > 0 && reported_.insert(key).second) {
    LogWarning("animation clip \"" + clip->Name() + "\" on \"" + root.GetSceneObject().Name() + "\": " +
               std::to_string(unbound) + " curve(s) reach nothing (first: " + firstUnbound + "); they are skipped");
  }
  clips_.push_back(std::move(bound));
  pose_.resize(rest_.size());
  return static_cast<int>(clips_.size() - 1);
}

void AnimationPose::Reset() {
  // Must run before the lists are cleared: it hands back the values from before the animation, and
  // the next binding reads its rest values from there.
  for (size_t i = 0; i < targets_.size(); ++i) Write(targets_[i], &rest_[i * kStride]);
  targets_.clear();
  byKey_.clear();
  clips_.clear();
  rest_.clear();
  pose_.clear();
}

std::vector<uint8_t> AnimationPose::MaskOf(const std::vector<std::string>& mask) const {
  std::vector<uint8_t> inside(targets_.size(), 0);
  for (size_t i = 0; i < targets_.size(); ++i) {
    const std::string& path = targets_[i].path;
    for (const std::string& entry : mask) {
      // The slash test keeps siblings apart: "Arm" covers "Arm/Hand" but not "Armor". An empty
      // entry covers every target.
      const bool under = path.size() > entry.size() && path.compare(0, entry.size(), entry) == 0 && path[entry.size()] == '/';
      if (path == entry || under || entry.empty()) inside[i] = 1;
    }
  }
  return inside;
}

// Starting from rest rather than from the last frame lets a part return to rest when the playing
// clips stop keying it.
void AnimationPose::Begin() { pose_ = rest_; }

void AnimationPose::Sample(BoundClip& clip, float time, std::vector<float>& into) {
  // Angles the clip does not key keep their rest value; this also clears what the previous sample
  // left in the scratch.
  for (EulerTarget& e : clip.eulers) e.angles = targets_[e.target].restEuler;
  for (const Curve& c : clip.curves) {
    const float value = c.curve->Evaluate(time);
    if (c.euler) clip.eulers[c.index / 3].angles[c.index % 3] = value;
    else into[c.index] = value;
  }
  // Runs after the curve loop because a quaternion needs all three angles. It replaces the whole
  // rotation, including what quaternion curves of the same clip wrote there.
  for (const EulerTarget& e : clip.eulers) {
    const glm::quat q = EulerToQuat(e.angles);
    float* r = &into[e.target * kStride + kRotation];
    r[0] = q.x;
    r[1] = q.y;
    r[2] = q.z;
    r[3] = q.w;
  }
}

void AnimationPose::Mix(float* into, const float* other, float weight, bool bone) {
  if (!bone) {
    // A field has at most four channels, so the remaining floats of its stride are left alone.
    for (int i = 0; i < 4; ++i) into[i] += (other[i] - into[i]) * weight;
    return;
  }
  for (int i = 0; i < 3; ++i) into[i] += (other[i] - into[i]) * weight;
  for (int i = kScale; i < kStride; ++i) into[i] += (other[i] - into[i]) * weight;
  // Normalized lerp along the shorter arc: close enough to slerp for blends.
  float* a = into + kRotation;
  const float* b = other + kRotation;
  const float dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  // q and -q are the same rotation. A negative dot product means the stored signs point apart, so
  // flipping one side avoids the long way round.
  const float w = dot < 0.0f ? -weight : weight;
  float length = 0.0f;
  for (int i = 0; i < 4; ++i) {
    a[i] = a[i] * (1.0f - weight) + b[i] * w;
    length += a[i] * a[i];
  }
  // Two near-zero quaternions cannot be normalized; they stay as they are and Write skips them.
  if (length > 1e-12f) {
    const float inverse = 1.0f / std::sqrt(length);
    for (int i = 0; i < 4; ++i) a[i] *= inverse;
  }
}

void AnimationPose::SampleLayer(int a, float timeA, bool blend, int b, float timeB, float fade) {
  layer_ = pose_;
  if (a >= 0) Sample(clips_[a], timeA, layer_);
  if (!blend) return;
  // Both sides start from the layers below, so a part keyed by only one clip fades to or from that
  // lower pose. An index of -1 leaves its side equal to the lower pose.
  other_ = pose_;
  if (b >= 0) Sample(clips_[b], timeB, other_);
  for (size_t i = 0; i < targets_.size(); ++i) {
    Mix(&layer_[i * kStride], &other_[i * kStride], fade, static_cast<bool>(targets_[i].bone.GetHandle()));
  }
}

void AnimationPose::CommitLayer(float weight, const std::vector<uint8_t>* mask) {
  // layer_ already began as a copy of the pose so far, so at full weight without a mask it is the
  // result and a swap saves the mixing.
  if (weight >= 1.0f && !mask) {
    pose_.swap(layer_);
    return;
  }
  for (size_t i = 0; i < targets_.size(); ++i) {
    if (mask && !(*mask)[i]) continue;
    Mix(&pose_[i * kStride], &layer_[i * kStride], weight, static_cast<bool>(targets_[i].bone.GetHandle()));
  }
}

void AnimationPose::Apply() {
  for (size_t i = 0; i < targets_.size(); ++i) Write(targets_[i], &pose_[i * kStride]);
}

void AnimationPose::ReadRest(const Target& target, float* out) const {
  // Channels the target does not use stay 0, and so does the whole block when its object is gone.
  std::fill(out, out + kStride, 0.0f);
  if (SceneObject* bone = target.bone.Get()) {
    const Transform& t = bone->GetTransform();
    const glm::vec3 p = t.LocalPosition();
    const glm::quat q = t.LocalRotation();
    const glm::vec3 s = t.LocalScale();
    const float values[kStride] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
    std::copy(values, values + kStride, out);
    return;
  }
  if (!target.component) return;
  if (target.fieldKind == FieldKind::Double) {
    out[0] = static_cast<float>(*static_cast<const double*>(target.field));
    return;
  }
  const float* field = static_cast<const float*>(target.field);
  std::copy(field, field + FieldChannels(target.fieldKind), out);
}

// Touches only what the written bits mark. Position and scale are read first and changed per axis,
// so a clip that keys only localPosition.x leaves y and z to the game.
void AnimationPose::Write(const Target& target, const float* values) const {
  if (SceneObject* bone = target.bone.Get()) {
    Transform& t = bone->GetTransform();
    if (target.written & kPositionBits) {
      glm::vec3 p = t.LocalPosition();
      for (int i = 0; i < 3; ++i) {
        if (target.written & (1u << i)) p[i] = values[i];
      }
      t.SetLocalPosition(p);
    }
    if (target.written & kRotationBits) {
      // The glm constructor takes w first, while the stride stores it last.
      const glm::quat q(values[kRotation + 3], values[kRotation], values[kRotation + 1], values[kRotation + 2]);
      // A quaternion of almost no length describes no rotation, so the bone keeps the one it has.
      if (glm::dot(q, q) > 1e-12f) t.SetLocalRotation(q);
    }
    if (target.written & kScaleBits) {
      glm::vec3 s = t.LocalScale();
      for (int i = 0; i < 3; ++i) {
        if (target.written & (1u << (kScale + i))) s[i] = values[kScale + i];
      }
      t.SetLocalScale(s);
    }
    return;
  }
  if (!target.component) return;
  if (target.fieldKind == FieldKind::Double) {
    if (target.written & 1u) *static_cast<double*>(target.field) = values[0];
    return;
  }
  float* field = static_cast<float*>(target.field);
  for (int i = 0; i < FieldChannels(target.fieldKind); ++i) {
    if (target.written & (1u << i)) field[i] = values[i];
  }
}

}  // namespace engine
