#pragma once
// engine::TrailRenderer: a ribbon left behind by its moving object (the blade's
// swing). It drops a point each frame the object has moved far enough; points live
// `time` seconds of scaled time, the tail thinning and fading out.
#include <deque>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/drawable.h"
#include "engine/render/material_asset.h"

namespace engine {

class TrailRenderer final : public Drawable {
  ENGINE_TYPE(TrailRenderer)
 public:
  float Time() const { return time_; }  // seconds a point lives, scaled time
  void SetTime(float seconds) { time_ = seconds; }
  float Width() const { return width_; }  // metres at the head
  void SetWidth(float width) { width_ = width; }
  float MinVertexDistance() const { return minVertexDistance_; }  // metres
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }
  size_t PointCount() const { return points_.size(); }
  void Clear() { points_.clear(); }

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;

  void Reflect(FieldVisitor& v) override;

 protected:
  void OnEnable() override { points_.clear(); }
  void LateUpdate() override;

 private:
  struct Point {
    glm::vec3 position;
    double born;  // scaled seconds since start
  };

  float time_ = 0.25f;
  float width_ = 0.2f;
  float minVertexDistance_ = 0.05f;
  std::shared_ptr<MaterialAsset> materialAsset_;  // authored as {"material": {"asset": ...}}
  std::deque<Point> points_;
  glm::vec3 lastDropped_{0.0f};
  double now_ = 0.0;
};

}  // namespace engine
