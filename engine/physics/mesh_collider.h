#pragma once
// A triangle mesh for static ground and walls. It may sit under a kinematic body
// (it then follows its Transform) but never forms part of a dynamic one.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
  ENGINE_TYPE(MeshCollider)
 public:
  Shape GetShape() const override { return Shape::Mesh; }
  const std::vector<glm::vec3>& Vertices() const { return vertices_; }  // local space, metres
  const std::vector<int32_t>& Indices() const { return indices_; }      // three per triangle
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices);

  void Reflect(FieldVisitor& v) override;

 protected:
  void LocalExtent(glm::vec3& min, glm::vec3& max) const override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int32_t> indices_;
};

}  // namespace engine
