#pragma once
// engine::Mesh: triangles and their vertex attributes, as the renderers draw them.
//
// Decisions:
//  - Model units are metres; triangles wind counter-clockwise seen from outside
//    (left-handed axes, as the Transform).
//  - Shared through std::shared_ptr: renderers hold one, the GL back-end keeps only a
//    weak link to its uploaded copy and frees it once the last owner lets go.
//  - Static meshes are uploaded once; dynamic ones (MarkDynamic) are expected to change
//    often and are re-sent in place. Any change goes through an edit that bumps
//    Version(), which tells the back-end to upload again.
//  - An attribute a mesh lacks is an empty array; the back-end fills defaults (normal
//    up, UV zero, colour white, no bones).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/render/bounds.h"

namespace engine {

class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  static constexpr int kMaxBoneInfluences = 4;
  static constexpr int kMaxBones = 48;  // fits the uniform space GLES 3.0 guarantees

  struct Data {
    std::vector<glm::vec3> positions;      // metres, model space
    std::vector<glm::vec3> normals;        // unit length
    std::vector<glm::vec2> uvs;
    std::vector<glm::vec4> colours;        // RGBA 0..1, multiplies the material colour
    std::vector<glm::u8vec4> boneIndices;  // up to four bones per vertex
    std::vector<glm::vec4> boneWeights;    // beside boneIndices, summing to 1
    std::vector<uint32_t> indices;         // three per triangle
    // Model space to each bone's space at bind time, one per bone.
    std::vector<glm::mat4> bindPoses;
  };

  explicit Mesh(std::string name = {});
  Mesh(std::string name, Data data);

  const std::string& Name() const { return name_; }
  uint64_t Id() const { return id_; }  // unique per process, never reused
  uint64_t Version() const { return version_; }

  const Data& GetData() const { return data_; }
  // Replaces everything; recomputes the bounds.
  void SetData(Data data);
  // Edits in place through the callback, then recomputes the bounds and bumps the version.
  template <class Edit>
  void Modify(Edit&& edit) {
    edit(data_);
    Changed();
  }

  bool IsDynamic() const { return dynamic_; }
  void MarkDynamic(bool dynamic = true) { dynamic_ = dynamic; }

  const Bounds& GetBounds() const { return bounds_; }  // model space
  size_t VertexCount() const { return data_.positions.size(); }
  size_t TriangleCount() const { return data_.indices.size() / 3; }
  bool IsSkinned() const { return !data_.boneIndices.empty(); }

  // Flat normals: every triangle gets its own three vertices (the low-poly look).
  void Facet();
  // Smooth normals from the triangles sharing each vertex.
  void RecalculateNormals();

  // The first problem found, or empty for a mesh the renderers accept: attribute
  // arrays empty or of the vertex count, indices in range and a multiple of three,
  // finite positions, unit normals, bone indices below the bind poses and weights
  // summing to one.
  std::string Check() const;

 private:
  void Changed();

  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  bool dynamic_ = false;
  Data data_;
  Bounds bounds_;
};

}  // namespace engine
