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

}  // namespace engine
