#include "raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace previews {
namespace {

constexpr int kSubBits = 8;  // 1/256 of a pixel
constexpr int64_t kOne = int64_t{1} << kSubBits;

struct Point {
  int64_t x, y;
};

Point Snap(glm::vec3 p) {
  return {static_cast<int64_t>(std::llround(static_cast<double>(p.x) * kOne)),
          static_cast<int64_t>(std::llround(static_cast<double>(p.y) * kOne))};
}

// Twice the signed area of (a, b, p): positive when p is left of a -> b with y down.
int64_t Edge(Point a, Point b, Point p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The top-left rule for a clockwise-on-screen triangle (positive area): samples
// exactly on a top or left edge are inside, on the others outside.
bool OwnsBoundary(Point a, Point b) {
  const int64_t dx = b.x - a.x, dy = b.y - a.y;
  return dy < 0 || (dy == 0 && dx > 0);
}

}  // namespace

Raster::Raster(int width, int height)
    : width_(width),
      height_(height),
      colour_(static_cast<size_t>(width) * static_cast<size_t>(height), glm::vec4(0.0f)),
      depth_(colour_.size(), std::numeric_limits<float>::infinity()) {}

void Raster::Fill(const std::array<glm::vec3, 3>& corners, glm::vec4 colour) {
  Point p[3] = {Snap(corners[0]), Snap(corners[1]), Snap(corners[2])};
  float z[3] = {corners[0].z, corners[1].z, corners[2].z};
  int64_t area = Edge(p[0], p[1], p[2]);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(z[1], z[2]);
    area = -area;
  }
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
  // Pixel centres are at (i + 0.5) in pixels.
  const auto firstCentre = [](int64_t v) { return static_cast<int>((v - kOne / 2 + kOne - 1) >> kSubBits); };
  const int x0 = std::max(firstCentre(minX), 0), x1 = std::min(static_cast<int>((maxX - kOne / 2) >> kSubBits), width_ - 1);
  const int y0 = std::max(firstCentre(minY), 0), y1 = std::min(static_cast<int>((maxY - kOne / 2) >> kSubBits), height_ - 1);
  const bool owns[3] = {OwnsBoundary(p[1], p[2]), OwnsBoundary(p[2], p[0]), OwnsBoundary(p[0], p[1])};
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Point s{(int64_t{x} << kSubBits) + kOne / 2, (int64_t{y} << kSubBits) + kOne / 2};
      const int64_t w[3] = {Edge(p[1], p[2], s), Edge(p[2], p[0], s), Edge(p[0], p[1], s)};
      bool inside = true;
      for (int e = 0; e < 3 && inside; ++e) inside = w[e] > 0 || (w[e] == 0 && owns[e]);
      if (!inside) continue;
      const double depth = (static_cast<double>(w[0]) * z[0] + static_cast<double>(w[1]) * z[1] +
                            static_cast<double>(w[2]) * z[2]) / static_cast<double>(area);
      const size_t at = Index(x, y);
      if (static_cast<float>(depth) >= depth_[at]) continue;
      depth_[at] = static_cast<float>(depth);
      colour_[at] = colour;
    }
  }
}

}  // namespace previews
