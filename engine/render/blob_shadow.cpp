#include "engine/render/blob_shadow.h"

#include <algorithm>

#include "engine/assets/field_visitor.h"
#include "engine/render/pass_builder.h"
#include "engine/scene/transform.h"

namespace engine {
namespace {

// Lifted off the ground by a hair so it wins the depth test against the floor.
constexpr float kLift = 0.01f;

}  // namespace

ENGINE_DEFINE_TYPE(BlobShadow, Drawable)

std::shared_ptr<Material> BlobShadow::DefaultMaterial() {
  static const auto material = [] {
    auto m = Material::Transparent(glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), BlendMode::Alpha, Material::kUnlit, "BlobShadow");
    m->SetTexture(Texture::SoftDisc());
    return m;
  }();
  return material;
}

void BlobShadow::Awake() {
  if (!GetMaterial()) SetMaterial(DefaultMaterial());
}

glm::vec3 BlobShadow::GroundPoint() const {
  const glm::vec3 p = GetTransform().Position();
  return {p.x, groundHeight_ + kLift, p.z};
}

float BlobShadow::Strength() const {
  const float height = GetTransform().Position().y - groundHeight_;
  if (height < -0.5f) return 0.0f;  // under the floor: falling off the level
  return std::clamp(1.0f - std::max(height, 0.0f) / std::max(fadeHeight_, 1e-3f), 0.0f, 1.0f);
}

Bounds BlobShadow::WorldBounds() const {
  const glm::vec3 c = GroundPoint();
  return Bounds{c - glm::vec3(radius_, 0.0f, radius_), c + glm::vec3(radius_, 0.0f, radius_)};
}

void BlobShadow::AddDraws(PassBuilder& pass) const {
  const float strength = Strength();
  if (strength <= 0.0f) return;
  // Higher up, a smaller and fainter disc: the light spreads around the body.
  const float radius = radius_ * (0.6f + 0.4f * strength);
  pass.AddBlobShadow(*this, GroundPoint(), radius, glm::vec4(1.0f, 1.0f, 1.0f, opacity_ * strength));
}

void BlobShadow::Reflect(FieldVisitor& v) {
  Drawable::Reflect(v);
  v.Field("radius", radius_);
  v.Field("opacity", opacity_);
  v.Field("groundHeight", groundHeight_);
  v.Field("fadeHeight", fadeHeight_);
}

}  // namespace engine
