/*
 * Turns a list of simple shapes into one mesh with a single vertex and index buffer. The mesh is
 * built lazily: the first GetMesh call runs Build, which makes each part as a primitive, places
 * and colours its vertices, and appends them. If the asset has bones, their inverse rest
 * placements become bind poses, and each part's vertices are tied to one bone.
 */
#include "engine/render/mesh_asset.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/render/mesh_primitives.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshAsset, DataAsset)

void MeshPart::Reflect(FieldVisitor& v) {
  v.Field("shape", shape);
  v.Field("size", size);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("segments", segments);
  v.Field("rings", rings);
  v.Field("position", position);
  v.Field("rotation", rotation);
  v.Field("colour", colour);
  v.Field("bone", bone);
}

void MeshBone::Reflect(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("position", position);
  v.Field("rotation", rotation);
}

void MeshAsset::Reflect(FieldVisitor& v) {
  DataAsset::Reflect(v);
  v.Field("bones", bones);
  v.Field("parts", parts);
}

// Bones and parts must be filled in before the first call, since a mesh that exists is returned as
// it is.
const std::shared_ptr<Mesh>& MeshAsset::GetMesh() const {
  if (!mesh_) Build();
  return mesh_;
}

namespace {

// Odd sizes from data are clamped to something drawable rather than refused.
std::shared_ptr<Mesh> Primitive(const MeshPart& part) {
  const float radius = std::max(part.radius, 0.001f);
  const float height = std::max(part.height, 0.001f);
  const int segments = std::clamp(part.segments, 3, 64);
  switch (part.shape) {
    case MeshShape::Box: return CreateBoxMesh(glm::max(part.size, glm::vec3(0.001f)));
    case MeshShape::Sphere: return CreateSphereMesh(radius, segments, std::clamp(part.rings, 2, 64));
    // A capsule cannot be shorter than its two caps: radius 0.5 with height 0.4 is raised to
    // height 1.0, which leaves a plain ball.
    case MeshShape::Capsule: return CreateCapsuleMesh(radius, std::max(height, 2.0f * radius), segments);
    case MeshShape::Cylinder: return CreateCylinderMesh(radius, height, segments);
    case MeshShape::Cone: return CreateConeMesh(radius, height, segments);
  }
  // Reached when shape holds a number outside the enum; a tiny box keeps the result non-null for
  // Build.
  return CreateBoxMesh(glm::vec3(0.001f));
}

}  // namespace

void MeshAsset::Build() const {
  Mesh::Data data;
  const bool skinned = !bones.empty();
  if (bones.size() > static_cast<size_t>(Mesh::kMaxBones)) {
    LogError("mesh \"" + Name() + "\": more than " + std::to_string(Mesh::kMaxBones) + " bones; the rest are left out");
  }
  const size_t boneCount = std::min(bones.size(), static_cast<size_t>(Mesh::kMaxBones));
  for (size_t b = 0; b < boneCount; ++b) {
    // The inverse takes a mesh-space point into the bone's space: with a bone at y 0.9 and no
    // rotation, a point at y 1.0 lands at 0.1.
    const glm::mat4 rest = glm::translate(glm::mat4(1.0f), bones[b].position) * glm::mat4_cast(bones[b].rotation);
    data.bindPoses.push_back(glm::inverse(rest));
  }
  for (size_t p = 0; p < parts.size(); ++p) {
    const MeshPart& part = parts[p];
    uint8_t bone = 0;
    if (skinned) {
      // Only the bones that were kept are searched, so a part naming one beyond the limit also
      // falls back to bone 0. With duplicate names the first match wins.
      auto it = std::find_if(bones.begin(), bones.begin() + static_cast<std::ptrdiff_t>(boneCount),
                             [&](const MeshBone& b) { return b.name == part.bone; });
      if (it == bones.begin() + static_cast<std::ptrdiff_t>(boneCount)) {
        LogError("mesh \"" + Name() + "\": parts[" + std::to_string(p) + "] names no bone of the mesh (\"" + part.bone +
                 "\"); it follows the first");
      } else {
        bone = static_cast<uint8_t>(it - bones.begin());
      }
    }
    const std::shared_ptr<Mesh> primitive = Primitive(part);
    const Mesh::Data& shape = primitive->GetData();
    const glm::mat4 place = glm::translate(glm::mat4(1.0f), part.position) * glm::mat4_cast(part.rotation);
    // Parts are turned and moved but not scaled here, so the rotation alone is right for normals.
    const glm::mat3 turn = glm::mat3_cast(part.rotation);
    // Primitive indices count from zero, so they are shifted past the vertices already there: with
    // 36 before it, index 3 becomes 39.
    const auto base = static_cast<uint32_t>(data.positions.size());
    for (size_t i = 0; i < shape.positions.size(); ++i) {
      // The lathes' seams and poles meet a float's error apart; snapping to a
      // hundredth of a millimetre welds them, so every part is closed for the slicer.
      const glm::vec3 snapped = glm::round(shape.positions[i] * 1e5f) / 1e5f;
      // Snapping comes before placement, so welded corners go through the same transform with
      // equal inputs and stay equal.
      data.positions.push_back(glm::vec3(place * glm::vec4(snapped, 1.0f)));
      data.normals.push_back(glm::normalize(turn * shape.normals[i]));
      data.uvs.push_back(shape.uvs.empty() ? glm::vec2(0.0f) : shape.uvs[i]);
      data.colours.push_back(part.colour);
      if (skinned) {
        data.boneIndices.push_back(glm::u8vec4(bone, 0, 0, 0));
        // Full weight on one bone makes the part move rigidly, without bending at joints.
        data.boneWeights.push_back(glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
      }
    }
    for (uint32_t index : shape.indices) data.indices.push_back(base + index);
  }
  mesh_ = std::make_shared<Mesh>(Name(), std::move(data));
}

}  // namespace engine
