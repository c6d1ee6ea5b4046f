/*
 * Turns a collider and its object's scale into a Bullet shape, with the volume, smallest half size
 * and offset that go with it. BuildShape makes the scale usable and passes it to one helper per
 * kind of collider, which applies it to the dimensions or points, so the Bullet shape itself
 * carries no scaling. Unusable box, sphere and capsule sizes are raised to kMinExtent, while a
 * hull or mesh with nothing left to build from gives an empty BuiltShape. Callers therefore have
 * to expect a result without a shape.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/convex_hull_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/scene_object.h"

namespace engine::detail {

namespace {

constexpr float kPi = 3.14159265f;
// Bullet's default margin is large for small pieces; this keeps resting gaps near a centimetre.
constexpr float kHullMargin = 0.01f;

std::string Describe(const Collider& collider) {
  std::string text = collider.Type().name;
  text += " on '";
  text += collider.Name();
  text += "'";
  return text;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Text(glm::vec3 v) {
  std::string text = "(";
  text += std::to_string(v.x);
  text += ", ";
  text += std::to_string(v.y);
  text += ", ";
  text += std::to_string(v.z);
  text += ")";
  return text;
}

// A size below the minimum (or not a number) becomes the minimum, with one line.
float Positive(float value, const Collider& collider, const char* what) {
  // The finite test is there for infinity, which would pass the comparison; NaN fails both.
  if (std::isfinite(value) && value >= kMinExtent) return value;
  LogError(Describe(collider) + ": " + what + " " + std::to_string(value) + " is not a positive size; using " +
           std::to_string(kMinExtent) + " m");
  return kMinExtent;
}

BuiltShape Box(const BoxCollider& box, glm::vec3 scale) {
  glm::vec3 size = box.Size() * scale;
  // NaN and infinity are not below the minimum, so Finite has to catch them separately.
  if (!Finite(size) || size.x < kMinExtent || size.y < kMinExtent || size.z < kMinExtent) {
    LogError(Describe(box) + ": size " + Text(size) + " is not a positive size; raising each side to at least " +
             std::to_string(kMinExtent) + " m");
    // Testing each side first matters because std::max keeps a NaN given as its first argument. A
    // size of (2, 0, NaN) becomes 2 and twice kMinExtent.
    for (int i = 0; i < 3; ++i) size[i] = std::isfinite(size[i]) ? std::max(size[i], kMinExtent) : kMinExtent;
  }
  const glm::vec3 half = size * 0.5f;
  auto shape = std::make_unique<btBoxShape>(ToBullet(half));
  // Bullet keeps the margin inside the box; a thin box needs a thinner one.
  const float minHalf = std::min({half.x, half.y, half.z});
  // The cap follows the thinnest side: half sizes of 0.5, 0.5 and 0.02 allow a margin of at most
  // 0.01.
  shape->setMargin(std::min(shape->getMargin(), minHalf * 0.5f));
  BuiltShape built;
  built.shape = std::move(shape);
  built.volume = size.x * size.y * size.z;
  built.minExtent = minHalf;
  return built;
}

BuiltShape Sphere(const SphereCollider& sphere, glm::vec3 scale) {
  // The largest axis decides, so radius 0.5 under scale (1, 2, 3) becomes 1.5.
  const float radius = Positive(sphere.Radius() * std::max({scale.x, scale.y, scale.z}), sphere, "radius");
  BuiltShape built;
  built.shape = std::make_unique<btSphereShape>(radius);
  built.volume = 4.0f / 3.0f * kPi * radius * radius * radius;
  built.minExtent = radius;
  return built;
}

BuiltShape Capsule(const CapsuleCollider& capsule, glm::vec3 scale) {
  const int axis = static_cast<int>(capsule.Direction());
  if (axis < 0 || axis > 2) {
    LogError(Describe(capsule) + ": direction " + std::to_string(axis) + " is not X (0), Y (1) or Z (2); using Y");
  }
  const int along = axis < 0 || axis > 2 ? 1 : axis;
  // The modulo picks the two axes across the capsule: for Z (2) they are 0 and 1, X and Y. The
  // larger one scales the radius, which keeps the cross-section round.
  const float across = std::max(scale[(along + 1) % 3], scale[(along + 2) % 3]);
  const float radius = Positive(capsule.Radius() * across, capsule, "radius");
  float height = capsule.Height() * scale[along];
  // A height that is not finite counts as zero without a message, which leaves a ball of the given
  // radius.
  if (!std::isfinite(height)) height = 0.0f;
  // Height includes both caps. Height 2 with radius 0.5 leaves 1 between the centres; height 0.6
  // would give -0.4 and is held at 0, a plain ball.
  const float between = std::max(0.0f, height - 2.0f * radius);  // distance between the cap centres
  BuiltShape built;
  // Bullet has a separate class for each capsule axis. Since along is 0, 1 or 2 by now, exactly
  // one of these runs.
  if (along == 0) built.shape = std::make_unique<btCapsuleShapeX>(radius, between);
  if (along == 1) built.shape = std::make_unique<btCapsuleShape>(radius, between);
  if (along == 2) built.shape = std::make_unique<btCapsuleShapeZ>(radius, between);
  // Cylinder plus the two caps as one sphere: radius 0.5 and between 1 give about 1.309.
  built.volume = kPi * radius * radius * (between + 4.0f / 3.0f * radius);
  built.minExtent = radius;
  return built;
}

BuiltShape Hull(const ConvexHullCollider& hull, glm::vec3 scale) {
  std::vector<glm::vec3> points;
  points.reserve(hull.Points().size());
  size_t dropped = 0;
  for (glm::vec3 p : hull.Points()) {
    if (Finite(p)) points.push_back(p * scale);
    else ++dropped;
  }
  if (dropped > 0) LogError(Describe(hull) + ": dropped " + std::to_string(dropped) + " points that are not numbers");
  if (points.empty()) {
    LogError(Describe(hull) + ": no points; the collider is left out of the physics");
    return {};
  }
  if (points.size() > ConvexHullCollider::kMaxPoints) {
    LogWarning(Describe(hull) + ": " + std::to_string(points.size()) + " points, reduced to " +
               std::to_string(ConvexHullCollider::kMaxPoints));
    // Reduction comes after bad points are dropped and scale is applied, so it chooses among the
    // points as the physics would see them.
    points = ReduceHullPoints(points, ConvexHullCollider::kMaxPoints);
  }
  // Reading points[0] relies on the early return for an empty list.
  glm::vec3 low = points[0], high = points[0];
  for (glm::vec3 p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // Centred on its bounds, a lone hull can be its body's shape without a compound.
  const glm::vec3 middle = (low + high) * 0.5f;
  auto shape = std::make_unique<btConvexHullShape>();
  // Passing false puts off the bounds update, so the single recalcLocalAabb below does it once
  // instead of once per point. Skipping that call would leave the cached bounds stale.
  for (glm::vec3 p : points) shape->addPoint(ToBullet(p - middle), false);
  shape->recalcLocalAabb();
  shape->setMargin(kHullMargin);
  // A flat hull has no thickness on one axis; the minimum keeps its volume and minExtent above
  // zero.
  const glm::vec3 extent = glm::max(high - low, glm::vec3(kMinExtent));
  BuiltShape built;
  built.shape = std::move(shape);
  // The points were moved by -middle, so the offset is needed to put the shape back in place.
  // Points spanning (0, 0, 0) to (2, 4, 6) give offset (1, 2, 3), volume 48 and minExtent 1.
  built.offset = middle;
  // This is the volume of the bounding box, so it is an upper estimate for hulls that do not fill
  // their box.
  built.volume = extent.x * extent.y * extent.z;
  built.minExtent = std::min({extent.x, extent.y, extent.z}) * 0.5f;
  return built;
}

BuiltShape Mesh(const MeshCollider& meshCollider, glm::vec3 scale) {
  const auto& vertices = meshCollider.Vertices();
  const auto& indices = meshCollider.Indices();
  if (indices.size() % 3 != 0) {
    LogError(Describe(meshCollider) + ": " + std::to_string(indices.size()) +
             " indices is not a whole number of triangles; the last are ignored");
  }
  auto mesh = std::make_unique<btTriangleMesh>();
  size_t skipped = 0;
  // A signed 64-bit count lets the int32 indices be compared without turning negative ones into
  // large unsigned values.
  const auto count = static_cast<int64_t>(vertices.size());
  // The i + 2 bound stops before an incomplete triangle: with 7 indices, i takes 0 and 3, and
  // index 6 is left unread.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const int32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      ++skipped;
      continue;
    }
    const glm::vec3 pa = vertices[static_cast<size_t>(a)] * scale, pb = vertices[static_cast<size_t>(b)] * scale,
                    pc = vertices[static_cast<size_t>(c)] * scale;
    if (!Finite(pa) || !Finite(pb) || !Finite(pc)) {
      ++skipped;
      continue;
    }
    mesh->addTriangle(ToBullet(pa), ToBullet(pb), ToBullet(pc));
  }
  if (skipped > 0) {
    LogError(Describe(meshCollider) + ": skipped " + std::to_string(skipped) +
             " triangles with indices out of range or points that are not numbers");
  }
  if (mesh->getNumTriangles() == 0) {
    LogError(Describe(meshCollider) + ": no triangles; the collider is left out of the physics");
    return {};
  }
  BuiltShape built;
  // The Bullet shape refers to the triangle mesh without copying it, so the mesh has to live as
  // long as the shape. Moving the unique_ptr into the result keeps the address the same. Volume
  // and minExtent stay at their defaults for meshes.
  built.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
  built.mesh = std::move(mesh);
  return built;
}

}  // namespace

BuiltShape BuildShape(const Collider& collider, glm::vec3 scale) {
  // Mirrored objects have negative scale, which would otherwise turn into negative sizes.
  scale = glm::abs(scale);
  if (!Finite(scale)) {
    LogError(Describe(collider) + ": object scale " + Text(scale) + " is not a number; using 1");
    // One bad component replaces all three, so (2, NaN, 2) becomes (1, 1, 1).
    scale = glm::vec3(1.0f);
  }
  // The casts are unchecked: GetShape has to name the collider's real class.
  switch (collider.GetShape()) {
    case Collider::Shape::Box: return Box(static_cast<const BoxCollider&>(collider), scale);
    case Collider::Shape::Sphere: return Sphere(static_cast<const SphereCollider&>(collider), scale);
    case Collider::Shape::Capsule: return Capsule(static_cast<const CapsuleCollider&>(collider), scale);
    case Collider::Shape::ConvexHull: return Hull(static_cast<const ConvexHullCollider&>(collider), scale);
    case Collider::Shape::Mesh: return Mesh(static_cast<const MeshCollider&>(collider), scale);
  }
  return {};
}

}  // namespace engine::detail
