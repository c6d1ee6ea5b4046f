/*
 * Replaces a body with the rigid pieces that a world plane leaves of it. Cut chooses the mesh,
 * posing a figure first, carries the plane into the body's space, slices, joins overlapping pieces
 * and spawns an object for each one. Only then is the body hidden or destroyed and the cut
 * reported to the Slicer. FixedUpdate tracks the object's own motion, which supplies the pieces'
 * speed where no dynamic Rigidbody does. Each piece gets a Sliceable with the same settings, so it
 * goes through the same path when cut again.
 */
#include "engine/slicing/kit/sliceable.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/slicing/kit/overlapping_pieces.h"
#include "engine/slicing/kit/piece_meshes.h"
#include "engine/slicing/kit/sliced_piece.h"
#include "engine/slicing/mesh_measure.h"

namespace engine {

ENGINE_DEFINE_TYPE(Sliceable, Component)

namespace {

constexpr float kPieceAngularDrag = 0.8f;

}  // namespace

// The mesh is shared and const, so labels go on a private copy and other holders see no change.
// Mesh and figure exclude each other: setting one drops the other, as Cut would prefer the figure.
void Sliceable::SetMesh(std::shared_ptr<const SliceMesh> mesh) {
  if (mesh && mesh->partCount == 0) {
    auto labelled = std::make_shared<SliceMesh>(*mesh);
    labelled->LabelParts();
    mesh = std::move(labelled);
  }
  mesh_ = std::move(mesh);
  figure_.reset();
}

void Sliceable::SetSkinnedFigure(std::shared_ptr<const SkinnedFigure> figure) {
  // Posing moves vertices, never joins or parts them: label once here.
  if (figure && figure->mesh.partCount == 0) {
    // This copies the whole figure, so callers that share one among several bodies do better to
    // label it beforehand.
    auto labelled = std::make_shared<SkinnedFigure>(*figure);
    labelled->mesh.LabelParts();
    figure = std::move(labelled);
  }
  figure_ = std::move(figure);
  mesh_.reset();
}

Slicer* Sliceable::GetSlicer() const {
  if (slicer_) return slicer_.Get();
  return GetSceneObject().GetComponentInParent<Slicer>();
}

// Restarts the motion tracking here; otherwise the first step after enabling would count any move
// made while disabled as speed.
void Sliceable::OnEnable() {
  lastPosition_ = GetTransform().Position();
  ownVelocity_ = glm::vec3(0.0f);
}

void Sliceable::FixedUpdate() {
  const glm::vec3 position = GetTransform().Position();
  const float step = Engine::Current().GetTime().FixedDeltaTime();
  // A move of 0.1 m in a step of 0.02 s gives 5 m/s. A step of zero gives no velocity instead of a
  // division by zero.
  ownVelocity_ = step > 0.0f ? (position - lastPosition_) / step : glm::vec3(0.0f);
  lastPosition_ = position;
}

glm::vec3 Sliceable::VelocityAt(glm::vec3 point) const {
  const Rigidbody* body = GetSceneObject().GetComponentInParent<Rigidbody>();
  if (body && !body->IsKinematic()) {
    // Velocity of a point on a rigid body: that of its centre of mass plus the spin crossed with
    // the arm from that centre to the point.
    return body->Velocity() + glm::cross(body->AngularVelocity(), point - body->WorldCenterOfMass());
  }
  return ownVelocity_;
}

bool Sliceable::Cut(glm::vec3 normal, float distance, const SliceOptions& options, SliceArena& arena,
                    SliceResult& result) {
  const float length = glm::length(normal);
  Slicer* slicer = GetSlicer();
  // The figure is taken from the renderer only when neither mesh nor figure was set. This happens
  // before the plane and the delay are tested, so a refused cut can still fill it.
  if (!mesh_ && !figure_ && renderer_) figure_ = slicer ? slicer->FigureOf(*renderer_) : FigureOf(*renderer_);
  // Written as a negated comparison so that a NaN length is refused along with a zero one.
  if (!(length > 1e-12f) || (!mesh_ && !figure_)) return false;
  if (slicer && !slicer->CanCut()) return false;

  const glm::mat4 toWorld = GetTransform().LocalToWorld();
  const SliceMesh* mesh = mesh_.get();
  if (figure_) {
    // Bodies under one Slicer share this buffer, so the pose in it holds only until the next bake
    // and must be sliced first. The bake goes through the inverse of the body's matrix, which must
    // therefore be invertible.
    SliceMesh& posed = slicer ? slicer->PoseScratch() : posed_;
    BakePose(*figure_, glm::inverse(toWorld), posed, boneScratch_);
    mesh = &posed;
  }
  // n . (A p + t) = d  is  (A^T n) . p = d - n . t
  const SlicePlane local{glm::transpose(glm::mat3(toWorld)) * normal, distance - glm::dot(normal, glm::vec3(toWorld[3]))};
  Slice(*mesh, local, options, arena, result);
  if (result.outcome != SliceOutcome::Cut) return false;
  JoinOverlappingPieces(result.pieces);

  const glm::vec3 unit = normal / length;
  const std::vector<std::shared_ptr<Material>> materials = PieceMaterials(options.capMaterial, slicer);
  for (SlicePiece& piece : result.pieces) SpawnPiece(piece, toWorld, unit, slicer, options.capMaterial, materials);
  const glm::vec3 centre = GetTransform().Position();
  // Projects the body's position onto the plane. The normal need not be unit length, so the
  // distance is divided by the same length: normal (0,2,0) with distance 6 is the plane y = 3, and
  // a body at (1,5,0) gives the point (1,3,0).
  const glm::vec3 point = centre - (glm::dot(unit, centre) - distance / length) * unit;
  if (GetSceneObject().GetComponent<SlicedPiece>()) {
    Destroy(GetSceneObject());
  } else {
    (replaced_ ? *replaced_ : GetSceneObject()).SetActive(false);
  }
  // Comes last because it raises the Slicer's events: listeners then find the pieces spawned and
  // the body already dealt with.
  if (slicer) slicer->RecordCut(point, unit);
  return true;
}

// Builds the list indexed by submesh that all pieces of a cut share. It works on a copy, so the
// body's own materials stay as set.
std::vector<std::shared_ptr<Material>> Sliceable::PieceMaterials(std::uint16_t capMaterial, Slicer* slicer) const {
  std::vector<std::shared_ptr<Material>> materials = materials_;
  if (materials.empty()) {
    std::shared_ptr<Material> surface;
    if (renderer_) {
      surface = renderer_->GetMaterial();
    } else if (const MeshRenderer* drawn = (replaced_ ? *replaced_ : GetSceneObject()).GetComponent<MeshRenderer>()) {
      surface = drawn->GetMaterial();
    }
    if (!surface) LogWarning("Sliceable on '" + GetSceneObject().Name() + "': no material to draw its pieces; they show the fallback");
    materials.push_back(std::move(surface));
  }
  // Makes room for the cap's slot. With one surface material and cap index 3 the list grows to 4
  // entries, of which 1 and 2 stay null.
  if (materials.size() <= capMaterial) materials.resize(capMaterial + 1u);
  if (capMaterial_) {
    // The cap slot is overwritten in every case, even when the body's own list had an entry there.
    materials[capMaterial] = capMaterial_;
  } else {
    materials[capMaterial] = slicer ? slicer->CapMaterial() : Material::Lit(kDefaultBloodColour, "Blood");
  }
  return materials;
}

glm::vec3 Sliceable::PartVelocity(const SliceMesh& piece, glm::vec3 point) const {
  if (!figure_ || !piece.HasBones() || figure_->bones.empty()) return VelocityAt(point);
  std::vector<float> weights(figure_->bones.size(), 0.0f);
  for (std::size_t v = 0; v < piece.VertexCount(); ++v) {
    for (int k = 0; k < 4; ++k) {
      // Bone indices outside the figure's list are skipped, so they add neither velocity nor
      // weight.
      if (piece.boneIndices[v][k] < weights.size()) weights[piece.boneIndices[v][k]] += piece.boneWeights[v][k];
    }
  }
  // Parts joined in one piece share their momentum, weighed by how much of the piece each bone moves.
  glm::vec3 sum(0.0f);
  float total = 0.0f;
  for (std::size_t b = 0; b < weights.size(); ++b) {
    if (weights[b] <= 0.0f) continue;
    const SceneObject* bone = figure_->bones[b].Get();
    const Sliceable* part = bone ? bone->GetComponentInParent<Sliceable>() : nullptr;
    // Each bone counts with the velocity of the nearest Sliceable at or above it, or of this one
    // if there is none or the bone is gone. Weights of 3 and 1 on parts moving at 4 and 0 m/s give
    // 12 / 4 = 3 m/s.
    sum += weights[b] * (part ? *part : *this).VelocityAt(point);
    total += weights[b];
  }
  return total > 0.0f ? sum / total : VelocityAt(point);
}

void Sliceable::SpawnPiece(SlicePiece& piece, const glm::mat4& toWorld, glm::vec3 worldNormal, Slicer* slicer,
                           std::uint16_t capMaterial, const std::vector<std::shared_ptr<Material>>& materials) {
  // The piece's object sits at its centre, so its body turns about it.
  glm::vec3 centre(0.0f);
  for (const glm::vec3& p : piece.mesh.positions) centre += glm::vec3(toWorld * glm::vec4(p, 1.0f));
  // This is the average of the vertices, not the centre of volume, so densely meshed areas pull it
  // towards them. The lower bound of 1 avoids dividing by zero for a piece without vertices.
  centre /= static_cast<float>(std::max<std::size_t>(piece.mesh.VertexCount(), 1));
  const glm::quat rotation = GetTransform().Rotation();
  // The new object is given only a position and a rotation, so any scale of the body is baked into
  // the vertices here.
  const glm::mat4 toPiece = glm::inverse(glm::translate(glm::mat4(1.0f), centre) * glm::mat4_cast(rotation)) * toWorld;
  // The inverse transpose keeps normals perpendicular to their surface when the body is scaled
  // unevenly.
  const glm::mat3 normalToPiece = glm::inverse(glm::transpose(glm::mat3(toPiece)));

  // Takes the mesh out of the caller's result; after this only the side of the piece may still be
  // read.
  auto mesh = std::make_shared<SliceMesh>(std::move(piece.mesh));
  for (glm::vec3& p : mesh->positions) p = glm::vec3(toPiece * glm::vec4(p, 1.0f));
  for (glm::vec3& n : mesh->normals) n = glm::normalize(normalToPiece * n);
  const double volume = SignedVolume(*mesh);

  SceneObject& object = CurrentWorld().CreateObject(GetSceneObject().Name() + " piece");
  object.SetActive(false);  // whole before it joins the physics
  object.SetLayer(GetSceneObject().Layer());
  object.GetTransform().SetPosition(centre);
  object.GetTransform().SetRotation(rotation);
  for (PieceSubmesh& submesh : MakePieceMeshes(*mesh, capMaterial)) {
    MeshRenderer& drawn = object.AddComponent<MeshRenderer>();
    drawn.SetMesh(std::move(submesh.mesh));
    if (submesh.material < materials.size()) drawn.SetMaterial(materials[submesh.material]);
  }
  SlicedPiece& record = object.AddComponent<SlicedPiece>();
  record.mesh_ = mesh;
  record.side_ = piece.side;
  record.spawnTime_ = Engine::Current().GetTime().TimeSinceStart();
  object.AddComponent<ConvexHullCollider>().SetPoints(ReduceHullPoints(mesh->positions, ConvexHullCollider::kMaxPoints));
  Rigidbody& body = object.AddComponent<Rigidbody>();
  // At 400 kg per cubic metre, a piece of 0.002 cubic metres weighs 0.8 kg. The sign of the volume
  // is dropped, and the floor of 0.01 kg keeps slivers from having a mass near zero.
  body.SetMass(std::max(static_cast<float>(density_ * std::abs(volume)), 0.01f));
  // Halved limbs are rounded: without damping they roll on and never sleep.
  body.SetAngularDrag(kPieceAngularDrag);
  // The front side moves along the normal and the other against it, so at 0.6 m/s each the two
  // halves part at 1.2 m/s.
  const float push = piece.side == SliceSide::Front ? separationSpeed_ : -separationSpeed_;
  body.SetVelocity(PartVelocity(*mesh, centre) + push * worldNormal);
  Sliceable& again = object.AddComponent<Sliceable>();
  again.mesh_ = mesh;
  // Handed over directly so that later cuts of the piece still obey this Slicer's delay and count
  // on it.
  again.slicer_ = slicer;
  again.density_ = density_;
  again.separationSpeed_ = separationSpeed_;
  again.materials_ = materials;
  again.capMaterial_ = capMaterial_;
  object.SetActive(true);
  SliceDebris::Current().Add(record);
}

// Materials are not among these fields; a body set up from data alone uses the fallbacks in
// PieceMaterials.
void Sliceable::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("slicer", slicer_);
  v.Field("skinnedRenderer", renderer_);
  v.Field("replacedObject", replaced_);
  v.Field("density", density_);
  v.Field("separationSpeed", separationSpeed_);
}

}  // namespace engine
