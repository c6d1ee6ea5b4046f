#pragma once
// A small software rasterizer for the skin previews: flat-coloured triangles
// into a colour and depth buffer. Corners are snapped to a fixed sub-pixel
// grid and covered by integer edge tests, so the same triangles give the same
// pixels on every machine and compiler.
#include <array>
#include <vector>

#include <glm/glm.hpp>

namespace previews {

class Raster {
 public:
  Raster(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Corners in pixels (x right, y down) with a depth each, smaller is nearer;
  // either winding. Samples sit at pixel centres; a sample on an edge shared by
  // two triangles belongs to exactly one of them.
  void Fill(const std::array<glm::vec3, 3>& corners, glm::vec4 colour);

  // Straight (not premultiplied) colour; alpha 0 where nothing was drawn.
  glm::vec4 At(int x, int y) const { return colour_[Index(x, y)]; }
  bool Covered(int x, int y) const { return colour_[Index(x, y)].a > 0.0f; }
  void Set(int x, int y, glm::vec4 colour) { colour_[Index(x, y)] = colour; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x); }

  int width_;
  int height_;
  std::vector<glm::vec4> colour_;
  std::vector<float> depth_;
};

}  // namespace previews
