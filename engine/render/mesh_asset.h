#pragma once
// MeshAsset: a mesh authored as data, built from primitives. Figures use it
// with bones: each part follows one bone, and the bind poses come from the
// bones' rest placement, so a SkinnedMeshRenderer on the figure's root plays
// it without binding in code.
//
//   {"type": "MeshAsset", "fields": {
//     "bones": [{"name": "Hips", "position": [0, 0.9, 0], "rotation": [0, 0, 0]}],
//     "parts": [{"shape": "Box", "size": [0.4, 0.2, 0.25], "position": [0, 0.9, 0],
//                "rotation": [0, 0, 0], "colour": [0.2, 0.5, 1, 1], "bone": "Hips"},
//               {"shape": "Capsule", "radius": 0.1, "height": 0.5, "segments": 10, ...}]}}
//
// Positions are metres in the mesh's space; bone placements are their rest pose
// in that same space. Shapes: Box (size), Sphere (radius, segments, rings),
// Capsule and Cylinder (radius, height along Y, segments), Cone (radius,
// height). A part's colour multiplies the material's. Without bones the mesh
// is static; with them every part names one, and an unknown name is logged
// and takes the first bone.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/data_asset.h"
#include "engine/assets/field_type.h"
#include "engine/render/mesh.h"

namespace engine {

enum class MeshShape : int32_t { Box = 0, Sphere = 1, Capsule = 2, Cylinder = 3, Cone = 4 };
inline constexpr std::array<EnumName, 5> MeshShapeNames{
    {{"Box", 0}, {"Sphere", 1}, {"Capsule", 2}, {"Cylinder", 3}, {"Cone", 4}}};
constexpr std::span<const EnumName> EnumNames(MeshShape) { return MeshShapeNames; }

struct MeshPart {
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 1.0f;
  int32_t segments = 12;
  int32_t rings = 8;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec4 colour{1.0f};
  std::string bone;

  void Reflect(FieldVisitor& v);
};

struct MeshBone {
  std::string name;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Reflect(FieldVisitor& v);
};

class MeshAsset final : public DataAsset {
  ENGINE_TYPE(MeshAsset)

 public:
  // Built on first use and shared by every renderer of this asset.
  const std::shared_ptr<Mesh>& GetMesh() const;

  std::vector<MeshBone> bones;
  std::vector<MeshPart> parts;

  void Reflect(FieldVisitor& v) override;

 private:
  void Build() const;

  mutable std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
