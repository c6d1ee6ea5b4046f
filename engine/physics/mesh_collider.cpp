/*
 * Stores a triangle mesh as vertices and indices, replaced together so that the shape is marked
 * for rebuilding once, with both in step.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/assets/field_visitor.h"

namespace engine {

ENGINE_DEFINE_TYPE(MeshCollider, Collider)

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int32_t> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  Refresh();
}

void MeshCollider::Reflect(FieldVisitor& v) {
  Collider::Reflect(v);
  v.Field("vertices", vertices_);
  v.Field("indices", indices_);
}

void MeshCollider::LocalExtent(glm::vec3& min, glm::vec3& max) const {
  min = max = glm::vec3(0.0f);
  if (vertices_.empty()) return;
  min = max = vertices_.front();
  // Walks the vertices, not the indices, so a vertex that no triangle uses still widens the
  // extent.
  for (const glm::vec3& p : vertices_) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

}  // namespace engine
