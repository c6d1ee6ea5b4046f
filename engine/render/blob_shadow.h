#pragma once
// engine::BlobShadow: a soft dark disc on the ground plane under its object, the
// only shadow the characters cast. It shrinks and fades as the object rises and is
// gone at fadeHeight. Without a material of its own it uses a shared soft black one.
#include <memory>

#include "engine/render/drawable.h"

namespace engine {

class BlobShadow final : public Drawable {
  ENGINE_TYPE(BlobShadow)
 public:
  static std::shared_ptr<Material> DefaultMaterial();

  float Radius() const { return radius_; }  // metres, on the ground
  void SetRadius(float radius) { radius_ = radius; }
  float Opacity() const { return opacity_; }  // 0..1 straight below a grounded object
  void SetOpacity(float opacity) { opacity_ = opacity; }
  float GroundHeight() const { return groundHeight_; }  // y of the ground plane, metres
  void SetGroundHeight(float y) { groundHeight_ = y; }
  float FadeHeight() const { return fadeHeight_; }  // metres above the ground
  void SetFadeHeight(float height) { fadeHeight_ = height; }

  // Where the disc lies and how strong it is now; strength 0 draws nothing.
  glm::vec3 GroundPoint() const;
  float Strength() const;

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;

  void Reflect(FieldVisitor& v) override;

 protected:
  void Awake() override;

 private:
  float radius_ = 0.5f;
  float opacity_ = 0.5f;
  float groundHeight_ = 0.0f;
  float fadeHeight_ = 4.0f;
};

}  // namespace engine
