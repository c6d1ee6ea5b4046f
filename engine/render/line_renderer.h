#pragma once
// engine::LineRenderer: a ribbon through a list of points, turned to face the camera.
// Widths and colours run from the first point to the last; the colours multiply the
// drawable's colour.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/drawable.h"

namespace engine {

class LineRenderer final : public Drawable {
  ENGINE_TYPE(LineRenderer)
 public:
  const std::vector<glm::vec3>& Points() const { return points_; }
  void SetPoints(std::vector<glm::vec3> points) { points_ = std::move(points); }
  // World space by default; otherwise the points move with this object.
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  void SetWidth(float start, float end) {  // metres
    startWidth_ = start;
    endWidth_ = end;
  }
  void SetColours(glm::vec4 start, glm::vec4 end) {
    startColour_ = start;
    endColour_ = end;
  }

  Bounds WorldBounds() const override;
  void AddDraws(PassBuilder& pass) const override;

  void Reflect(FieldVisitor& v) override;

 private:
  glm::vec3 WorldPoint(size_t index) const;

  std::vector<glm::vec3> points_;
  bool useWorldSpace_ = true;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  glm::vec4 startColour_{1.0f};
  glm::vec4 endColour_{1.0f};
};

}  // namespace engine
