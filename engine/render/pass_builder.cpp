/*
 * Collects one camera's draws and puts them in drawing order. Begin must come first, as it sets
 * the pass and the camera axes that the Add methods use; Sort comes after the last Add. Each Add
 * method fills a DrawItem with a material, colour and depth, and appends any bones or
 * camera-facing vertices to arrays shared by the whole pass, which the item refers to by offset
 * and count. Items hold plain pointers to drawables, meshes and materials, so these must outlive
 * the pass's use.
 */
#include "engine/render/pass_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

const Material& FallbackMaterial() {
  // Made once, on first use, and kept, so pointers to it in draw items stay valid.
  static const auto fallback = [] {
    auto material = Material::Unlit(glm::vec4(1.0f, 0.0f, 1.0f, 1.0f), "Fallback");
    material->SetTexture(Texture::Magenta());
    return material;
  }();
  return *fallback;
}

}  // namespace

void PassBuilder::Begin(CameraPass& pass) {
  pass_ = &pass;
  // The inverse view matrix has the camera's right, up and forward axes in world space as its
  // first three columns.
  const glm::mat4 cameraToWorld = glm::inverse(pass.view);
  right_ = glm::vec3(cameraToWorld[0]);
  up_ = glm::vec3(cameraToWorld[1]);
  forward_ = glm::vec3(cameraToWorld[2]);
  orthographic_ = pass.camera && pass.camera->Orthographic();
}

const Material& PassBuilder::MaterialOf(const Drawable& source) const {
  const Material* material = source.GetMaterial().get();
  return material ? *material : FallbackMaterial();
}

// Depth is measured along the view direction, not as straight distance: with the eye at the origin
// looking along +Z, the point (3, 0, 4) has depth 4, not 5.
float PassBuilder::DepthOf(glm::vec3 world) const { return glm::dot(world - pass_->eye, forward_); }

void PassBuilder::Queue(DrawItem item) {
  // A drawable without a material takes the fallback's colour in place of its own. Particle quads
  // have no source and keep the colour they came with.
  if (item.source && item.source->GetMaterial() == nullptr) item.colour = FallbackMaterial().Colour();
  (item.material->IsTransparent() ? pass_->transparent : pass_->opaque).push_back(item);
}

void PassBuilder::AddMesh(const Drawable& source, const Mesh& mesh, const glm::mat4& model) {
  DrawItem item;
  item.source = &source;
  item.mesh = &mesh;
  item.material = &MaterialOf(source);
  item.model = model;
  item.colour = source.DrawColour();
  // The centre of the bounds stands for the whole mesh, as its origin may lie far from its
  // geometry.
  item.depth = DepthOf(glm::vec3(model * glm::vec4(mesh.GetBounds().Center(), 1.0f)));
  Queue(item);
}

void PassBuilder::AddSkinned(const Drawable& source, const Mesh& mesh, std::span<const glm::mat4> bones) {
  DrawItem item;
  item.source = &source;
  item.mesh = &mesh;
  item.material = &MaterialOf(source);
  item.colour = source.DrawColour();
  // The offset is read before the matrices are appended: if the pass already holds 20, a draw with
  // 15 bones gets firstBone 20 and boneCount 15.
  item.firstBone = static_cast<uint32_t>(pass_->bones.size());
  item.boneCount = static_cast<uint32_t>(bones.size());
  pass_->bones.insert(pass_->bones.end(), bones.begin(), bones.end());
  // Depth comes from the translation of the first matrix, so the span must hold at least one.
  item.depth = DepthOf(glm::vec3(bones[0][3]));
  Queue(item);
}

void PassBuilder::Triangle(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c) {
  pass_->vertices.push_back(a);
  pass_->vertices.push_back(b);
  pass_->vertices.push_back(c);
}

void PassBuilder::AddStrip(const Drawable& source, std::span<const StripPoint> points) {
  if (points.size() < 2) return;
  DrawItem item;
  item.source = &source;
  item.material = &MaterialOf(source);
  item.colour = source.DrawColour();
  item.firstVertex = static_cast<uint32_t>(pass_->vertices.size());
  glm::vec3 centre(0.0f);
  DynamicVertex previous[2];
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec3 p = points[i].position;
    // The direction at a point runs from its previous to its next neighbour, which smooths
    // corners; the ends use their single segment. For points at x = 0, 1 and 3 the lengths are 1,
    // 3 and 2.
    const glm::vec3 along = points[std::min(i + 1, points.size() - 1)].position - points[i == 0 ? 0 : i - 1].position;
    // Orthographic view rays are parallel, so one direction serves every point; in perspective it
    // differs from point to point.
    const glm::vec3 toCamera = orthographic_ ? -forward_ : pass_->eye - p;
    glm::vec3 side = glm::cross(along, toCamera);
    const float length = glm::length(side);
    // A segment pointing at the camera has no side; any side will do, it is seen end on.
    side = length > 1e-6f ? side / length : right_;
    // Texture position follows the point's index, not the distance covered: five points give 0,
    // 0.25, 0.5, 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
    const DynamicVertex left{p - side * (points[i].width * 0.5f), {t, 0.0f}, points[i].colour};
    const DynamicVertex right{p + side * (points[i].width * 0.5f), {t, 1.0f}, points[i].colour};
    // Each point after the first closes a segment with two triangles, so four points give 18
    // vertices.
    if (i > 0) {
      Triangle(previous[0], previous[1], right);
      Triangle(previous[0], right, left);
    }
    previous[0] = left;
    previous[1] = right;
    centre += p;
  }
  item.vertexCount = static_cast<uint32_t>(pass_->vertices.size()) - item.firstVertex;
  item.depth = DepthOf(centre / static_cast<float>(points.size()));
  Queue(item);
}

void PassBuilder::AddBlobShadow(const Drawable& source, glm::vec3 centre, float radius, glm::vec4 colour) {
  DrawItem item;
  item.source = &source;
  item.material = &MaterialOf(source);
  item.colour = source.DrawColour();
  item.firstVertex = static_cast<uint32_t>(pass_->vertices.size());
  const DynamicVertex corners[4] = {
      {centre + glm::vec3(-radius, 0, -radius), {0, 0}, colour},
      {centre + glm::vec3(radius, 0, -radius), {1, 0}, colour},
      {centre + glm::vec3(radius, 0, radius), {1, 1}, colour},
      {centre + glm::vec3(-radius, 0, radius), {0, 1}, colour},
  };
  Triangle(corners[0], corners[1], corners[2]);
  Triangle(corners[0], corners[2], corners[3]);
  item.vertexCount = 6;
  item.depth = DepthOf(centre);
  // Shadows go to their own list, which Sort leaves in the order they were added.
  pass_->shadows.push_back(item);
}

void PassBuilder::AddQuads(std::span<const ParticleQuad> quads, const Material& material) {
  if (quads.empty()) return;
  // Alpha-blended quads need their own back-to-front order; additive ones add up the same in any order.
  quadOrder_.clear();
  glm::vec3 centre(0.0f);
  for (uint32_t i = 0; i < quads.size(); ++i) {
    quadOrder_.emplace_back(DepthOf(quads[i].position), i);
    centre += quads[i].position;
  }
  if (material.IsTransparent() && material.Blend() == BlendMode::Alpha) {
    // Farthest first; the stable sort keeps quads of equal depth in the order they were submitted.
    std::stable_sort(quadOrder_.begin(), quadOrder_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  DrawItem item;
  item.material = &material;
  item.colour = material.Colour();
  item.firstVertex = static_cast<uint32_t>(pass_->vertices.size());
  for (const auto& [depth, index] : quadOrder_) {
    const ParticleQuad& q = quads[index];
    const float angle = glm::radians(q.rotation);
    // Cosine and sine are scaled by half the edge, so r and u run from the centre to the middle of
    // an edge. At 0 degrees r points along right_, at 90 along up_.
    const float c = std::cos(angle) * q.size * 0.5f, s = std::sin(angle) * q.size * 0.5f;
    const glm::vec3 r = right_ * c + up_ * s, u = up_ * c - right_ * s;
    const DynamicVertex a{q.position - r - u, {0, 0}, q.colour}, b{q.position + r - u, {1, 0}, q.colour},
        d{q.position + r + u, {1, 1}, q.colour}, e{q.position - r + u, {0, 1}, q.colour};
    Triangle(a, b, d);
    Triangle(a, d, e);
  }
  item.vertexCount = static_cast<uint32_t>(pass_->vertices.size()) - item.firstVertex;
  // The batch is one draw with one average depth, so it sorts against other draws as a unit.
  item.depth = DepthOf(centre / static_cast<float>(quads.size()));
  Queue(item);
}

namespace {

// Floats as integers that sort the same way, negative ones included.
uint32_t OrderedBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  // Positive values get the top bit set and negative ones are inverted whole: -2, -1 and 1 become
  // 0x3fffffff, 0x407fffff and 0xbf800000, which rise in the same order.
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

}  // namespace

void PassBuilder::SortQueue(std::vector<DrawItem>& queue, bool transparent) {
  if (queue.size() < 2) return;
  order_.resize(queue.size());
  for (uint32_t i = 0; i < queue.size(); ++i) {
    const DrawItem& item = queue[i];
    SortEntry& entry = order_[i];
    // Entries are reused between sorts, so old keys must be cleared; the transparent branch does
    // not set last.
    entry = {};
    entry.index = i;
    if (transparent) {
      // Lower sorting order first, then back to front; the index keeps equal depths in
      // the scene's order so they do not flicker.
      const int order = item.source ? item.source->SortingOrder() : 0;
      // Shifts the signed order to start at zero, in 64 bits so it cannot overflow: -1 becomes
      // 2147483647 and 0 becomes 2147483648, so negative orders still sort first.
      entry.major = static_cast<uint64_t>(static_cast<int64_t>(order) - std::numeric_limits<int32_t>::min());
      // Inverting the bits reverses the order, so the larger depth comes first.
      entry.minor = ~OrderedBits(item.depth);
    } else {
      // The GL state first (program, skinned or not, texture, face culling), then the
      // mesh: materials differing only in colour share a batch. Material next keeps
      // each material's draws together, near to far within it.
      const Material& material = *item.material;
      const uint64_t shader = static_cast<uint16_t>(material.ShaderKey());
      const uint64_t skinned = item.boneCount > 0 ? 1 : 0;
      const uint64_t doubleSided = material.DoubleSided() ? 1 : 0;
      const uint64_t texture = material.GetTexture() ? material.GetTexture()->Id() : 0;
      // The shader takes the top 16 bits, then one bit each for skinned and double-sided; the mask
      // keeps the texture id within the low 46, clear of those flags.
      entry.major = shader << 48 | skinned << 47 | doubleSided << 46 | (texture & ((uint64_t{1} << 46) - 1));
      const uint64_t mesh = item.mesh ? item.mesh->Id() : 0;
      entry.minor = mesh << 32 | (material.Id() & 0xffffffffu);
      entry.last = OrderedBits(item.depth);
    }
  }
  // The index as last tie-breaker leaves no two entries equal, so the result is repeatable without
  // a stable sort.
  std::sort(order_.begin(), order_.end());
  sorted_.clear();
  for (const SortEntry& entry : order_) sorted_.push_back(queue[entry.index]);
  // Swapping hands the old queue's storage to sorted_ for the next sort.
  queue.swap(sorted_);
}

void PassBuilder::Sort() {
  SortQueue(pass_->opaque, false);
  SortQueue(pass_->transparent, true);
}

}  // namespace engine
