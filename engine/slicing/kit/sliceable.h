#pragma once
// Marks a body as cuttable and names the mesh to cut: a static mesh in this
// object's space or a skinned figure baked as posed. A cut by a world plane
// replaces the body with its pieces (see SlicedPiece), counts the cut on
// the character's Slicer (this Sliceable's own, or the nearest above it)
// and hides the body (a piece cut again is destroyed instead). Pieces are
// drawn in the body's materials, their caps in the cap material, and move
// off at the velocity of the body parts they hold.
// Data names the mesh through a skinned renderer ("skinnedRenderer": {"ref": id}):
// its mesh and bones are taken as the figure on the first cut, once for all
// the body colliders of a character (its Slicer keeps it), so each can cut
// the one figure.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/slicing/kit/skinned_figure.h"
#include "engine/slicing/kit/slicer.h"
#include "engine/slicing/slicer.h"

namespace engine {

class Sliceable final : public Component {
  ENGINE_TYPE(Sliceable)
 public:
  // Labels the mesh's parts if it has none yet, so cuts can skip the walk.
  void SetMesh(std::shared_ptr<const SliceMesh> mesh);
  void SetSkinnedFigure(std::shared_ptr<const SkinnedFigure> figure);
  bool HasMesh() const { return mesh_ || figure_ || renderer_; }
  // The figure to cut comes from this renderer's mesh and bones, taken at the first cut.
  void SetSkinnedRenderer(SkinnedMeshRenderer* renderer) { renderer_ = renderer; }

  // The pieces' materials by submesh index. Empty: for submesh 0 the skinned
  // renderer's material, else that of a MeshRenderer on the replaced object
  // or on this one.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
  // For the cut's cap submesh (SliceOptions::capMaterial); null: the Slicer's CapMaterial.
  void SetCapMaterial(std::shared_ptr<Material> material) { capMaterial_ = std::move(material); }

  // Null: the nearest Slicer on this object or above it.
  void SetSlicer(Slicer* slicer) { slicer_ = slicer; }
  Slicer* GetSlicer() const;
  // Hidden when the body is cut; null: this object.
  void SetReplacedObject(SceneObject* object) { replaced_ = object; }

  float Density() const { return density_; }  // kg per cubic metre of piece
  void SetDensity(float density) { density_ = density; }
  float SeparationSpeed() const { return separationSpeed_; }  // metres/second, each side pushed away from the plane
  void SetSeparationSpeed(float speed) { separationSpeed_ = speed; }

  // Cuts by the world plane dot(normal, p) == distance; false (and nothing
  // changed) when the Slicer's delay has not passed or the plane misses the
  // mesh. The arena and result are the caller's scratch, reused between cuts.
  bool Cut(glm::vec3 normal, float distance, const SliceOptions& options, SliceArena& arena, SliceResult& result);

  // The body's velocity (metres/second) at a world point: its dynamic
  // Rigidbody's, else this object's own motion over the last fixed step.
  glm::vec3 VelocityAt(glm::vec3 point) const;

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  std::vector<std::shared_ptr<Material>> PieceMaterials(std::uint16_t capMaterial, Slicer* slicer) const;
  // A figure's piece goes on as the body parts of its bones, weighed by their share of it.
  glm::vec3 PartVelocity(const SliceMesh& piece, glm::vec3 point) const;
  void SpawnPiece(SlicePiece& piece, const glm::mat4& toWorld, glm::vec3 worldNormal, Slicer* slicer,
                  std::uint16_t capMaterial, const std::vector<std::shared_ptr<Material>>& materials);

  std::shared_ptr<const SliceMesh> mesh_;
  std::shared_ptr<const SkinnedFigure> figure_;
  Ref<SkinnedMeshRenderer> renderer_;
  Ref<Slicer> slicer_;
  Ref<SceneObject> replaced_;
  std::vector<std::shared_ptr<Material>> materials_;
  std::shared_ptr<Material> capMaterial_;
  float density_ = 400.0f;
  float separationSpeed_ = 0.6f;
  glm::vec3 lastPosition_{0.0f};
  glm::vec3 ownVelocity_{0.0f};
  SliceMesh posed_;  // the posed figure of a body without a Slicer, kept between cuts
  std::vector<glm::mat4> boneScratch_;
};

}  // namespace engine
