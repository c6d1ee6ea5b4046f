/*
 * Projects a figure's facets through a fixed camera into a raster finer than the picture,
 * decorates the samples, then averages them down to the final image. The rim and the padlock are
 * drawn on the fine samples too, so the averaging smooths their edges. The order matters: the rim
 * grows around whatever is covered, so it must come before the padlock, which would otherwise get
 * a rim where it reaches past the figure.
 */
#include "preview_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "raster.h"

namespace previews {
namespace {

constexpr int kSamples = 4;  // per pixel and axis; the picture is their average
// 192 * 4 = 768 samples along each side.
constexpr int kSize = kPreviewSize * kSamples;
constexpr float kYawDegrees = 40.0f;   // towards the figure's right hand
constexpr float kPitchDegrees = 8.0f;  // looking down
constexpr float kFrameMetres = 2.14f;  // across the picture: the figure, a hat and a margin
constexpr int kRimSamples = 6;         // 1.5 pixels

const glm::vec3 kKeyColour(1.0f, 0.95f, 0.86f);
const glm::vec3 kAmbientColour(0.44f, 0.47f, 0.52f);
const glm::vec4 kRimColour(0.09f, 0.08f, 0.12f, 1.0f);
const glm::vec3 kSilhouetteColour(0.08f, 0.09f, 0.12f);
const glm::vec4 kSilhouetteRim(0.46f, 0.49f, 0.58f, 1.0f);

struct View {
  glm::vec3 right, up, forward, light;
  float scale;         // samples per metre
  glm::vec2 shift{0};  // samples, centres the figure
};

// The light comes from the picture's upper left, in front of the figure. `shift` stays zero here,
// and Frame relies on that when it measures the figure.
View MakeView() {
  const float yaw = glm::radians(kYawDegrees), pitch = glm::radians(kPitchDegrees);
  const glm::vec3 toCamera(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
  View view;
  view.forward = -toCamera;
  // Left-handed axes: right is up x forward.
  view.right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), view.forward));
  view.up = glm::cross(view.forward, view.right);
  view.light = glm::normalize(-0.55f * view.right + 0.75f * view.up + 0.45f * toCamera);
  // 768 / 2.14 is about 359 samples per metre.
  view.scale = static_cast<float>(kSize) / kFrameMetres;
  return view;
}

// Screen y grows downwards, hence the subtraction. The third value is the distance along the view
// direction, left in metres, and smaller is nearer, as Raster::Fill expects.
glm::vec3 OnScreen(const View& view, glm::vec3 p) {
  return {view.shift.x + glm::dot(p, view.right) * view.scale, view.shift.y - glm::dot(p, view.up) * view.scale,
          glm::dot(p, view.forward)};
}

// Every figure at the same size, centred in the picture; one too big for the
// frame shrinks to fit inside the rim's margin.
void Frame(const SkinFigure& figure, View& view) {
  glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (const Facet& facet : figure.facets) {
    for (const glm::vec3& corner : facet.corners) {
      const glm::vec2 p(OnScreen(view, corner));
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  // With no corners the bounds still hold their starting extremes, so the view is left as it was.
  if (figure.facets.empty()) return;
  // 768 - 2 * (6 + 4) = 748 samples: each side keeps the rim's width plus one picture pixel.
  const float room = static_cast<float>(kSize - 2 * (kRimSamples + kSamples));
  const float extent = std::max(high.x - low.x, high.y - low.y);
  // The bounds were measured with no shift, so they scale along with the view and need no second
  // projection. An extent of 1496 gives a factor of 0.5.
  if (extent > room) {
    view.scale *= room / extent;
    low *= room / extent;
    high *= room / extent;
  }
  view.shift = glm::vec2(static_cast<float>(kSize) * 0.5f) - (low + high) * 0.5f;
}

// Draws the facets that face the camera, each coloured by `shade`.
Raster Draw(const SkinFigure& figure, const std::function<glm::vec4(const Facet&, float lambert)>& shade) {
  View view = MakeView();
  Frame(figure, view);
  Raster raster(kSize, kSize);
  for (const Facet& facet : figure.facets) {
    // Culling goes by the stored normal, not by winding, which Fill accepts either way round.
    // Edge-on facets are dropped as well.
    if (glm::dot(facet.normal, view.forward) >= 0.0f) continue;
    const std::array<glm::vec3, 3> corners = {OnScreen(view, facet.corners[0]), OnScreen(view, facet.corners[1]),
                                              OnScreen(view, facet.corners[2])};
    raster.Fill(corners, shade(facet, std::max(glm::dot(facet.normal, view.light), 0.0f)));
  }
  return raster;
}

// Distances (3 per straight step, 4 per diagonal) from every sample to the
// nearest covered one: a two-pass chamfer transform.
std::vector<int> CoverageDistance(const Raster& raster) {
  // Larger than any real distance in the raster, yet adding a step still fits an int. If nothing
  // is covered, all values stay this large and no rim appears.
  constexpr int kFar = 1 << 28;
  std::vector<int> d(static_cast<size_t>(kSize) * kSize);
  const auto at = [](int x, int y) { return static_cast<size_t>(y) * kSize + static_cast<size_t>(x); };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) d[at(x, y)] = raster.Covered(x, y) ? 0 : kFar;
  }
  const auto relax = [&](int x, int y, int nx, int ny, int step) {
    if (nx < 0 || ny < 0 || nx >= kSize || ny >= kSize) return;
    d[at(x, y)] = std::min(d[at(x, y)], d[at(nx, ny)] + step);
  };
  // Works in place, so the scan order is essential: this pass reads only the left neighbour and
  // the row above, which are already final for it. The pass below mirrors it for the other
  // directions. A sample two across and one down from the nearest covered one gets 4 + 3 = 7.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      relax(x, y, x - 1, y, 3);
      relax(x, y, x, y - 1, 3);
      relax(x, y, x - 1, y - 1, 4);
      relax(x, y, x + 1, y - 1, 4);
    }
  }
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = kSize - 1; x >= 0; --x) {
      relax(x, y, x + 1, y, 3);
      relax(x, y, x, y + 1, 3);
      relax(x, y, x + 1, y + 1, 4);
      relax(x, y, x - 1, y + 1, 4);
    }
  }
  return d;
}

// The limit is 3 * 6 = 18, so six straight steps (18) or four diagonal ones (16) are in and five
// diagonal ones (20) are out. Zero marks the figure's own samples, which keep their colour. All
// distances are taken before painting, so the rim does not feed its own growth.
void AddRim(Raster& raster, glm::vec4 colour) {
  const std::vector<int> distance = CoverageDistance(raster);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int d = distance[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
      if (d > 0 && d <= 3 * kRimSamples) raster.Set(x, y, colour);
    }
  }
}

// A padlock over the middle of the figure, drawn in picture pixels.
void AddPadlock(Raster& raster) {
  const float s = static_cast<float>(kPreviewSize);
  const glm::vec2 body(0.5f * s, 0.6f * s);
  const glm::vec2 bodyHalf(0.155f * s, 0.12f * s);
  const float corner = 0.032f * s;
  const float shackleRadius = 0.09f * s, shackleHalfWidth = 0.024f * s;
  const float legLength = 0.06f * s;
  const glm::vec2 shackle(body.x, body.y - bodyHalf.y - 0.04f * s);
  const float outline = 0.016f * s;
  // This and the two shapes below are signed distances in picture pixels, negative inside. The box
  // is shrunk by the corner radius and the radius is taken off the distance again, which rounds
  // the corners.
  const auto boxDistance = [&](glm::vec2 p) {
    const glm::vec2 q = glm::abs(p - body) - (bodyHalf - corner);
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - corner;
  };
  const auto shackleDistance = [&](glm::vec2 p) {
    const glm::vec2 d = p - shackle;
    // The upper half ring, then its two legs straight down into the body.
    if (d.y <= 0.0f) return std::abs(glm::length(d) - shackleRadius) - shackleHalfWidth;
    // The outer abs folds both legs into one. Past the leg's length the distance is to its end
    // point, 0.02 * 192 = 3.84 pixels below the body's top edge, so no gap shows between them.
    const float leg = std::abs(std::abs(d.x) - shackleRadius);
    return (d.y < legLength ? leg : glm::length(glm::vec2(leg, d.y - legLength))) - shackleHalfWidth;
  };
  const auto keyholeDistance = [&](glm::vec2 p) {
    const glm::vec2 hole(body.x, body.y - 0.02f * s);
    const float round = glm::length(p - hole) - 0.029f * s;
    // The slot's centre lies half its height below the hole's, so it starts at the middle of the
    // round part and runs down.
    const glm::vec2 q = glm::abs(p - glm::vec2(hole.x, hole.y + 0.036f * s)) - glm::vec2(0.012f * s, 0.036f * s);
    const float slot = glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f);
    return std::min(round, slot);
  };
  const glm::vec4 dark(0.08f, 0.06f, 0.1f, 1.0f), steel(0.86f, 0.88f, 0.92f, 1.0f), gold(0.98f, 0.78f, 0.24f, 1.0f);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Sample centres in picture pixels: x = 0 gives 0.125 and x = 3 gives 0.875.
      const glm::vec2 p((static_cast<float>(x) + 0.5f) / kSamples, (static_cast<float>(y) + 0.5f) / kSamples);
      const float box = boxDistance(p), bar = shackleDistance(p);
      // Samples more than 0.016 * 192, about 3 pixels, outside both shapes keep the figure; those
      // nearer form the dark outline.
      if (std::min(box, bar) > outline) continue;
      glm::vec4 colour = dark;
      if (bar < 0.0f) colour = steel;
      // Tested after the shackle so that the body hides the leg ends. The 0.9 shade scales alpha
      // as well, which is why alpha is set back to 1 below.
      if (box < 0.0f) colour = keyholeDistance(p) < 0.0f ? dark : gold * (p.y < body.y - 0.06f * s ? 1.0f : 0.9f);
      colour.a = 1.0f;
      raster.Set(x, y, colour);
    }
  }
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

engine::Image Downsample(const Raster& raster) {
  engine::Image image;
  image.size = glm::ivec2(kPreviewSize);
  image.rgba.resize(static_cast<size_t>(kPreviewSize) * kPreviewSize * 4);
  for (int y = 0; y < kPreviewSize; ++y) {
    for (int x = 0; x < kPreviewSize; ++x) {
      // Weighting by alpha keeps the black of empty samples out of edge colours. With 4 of 16
      // samples opaque red, the pixel stays pure red with alpha 0.25, stored as 64.
      glm::vec3 premultiplied(0.0f);
      float alpha = 0.0f;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const glm::vec4 c = raster.At(x * kSamples + sx, y * kSamples + sy);
          premultiplied += glm::vec3(c) * c.a;
          alpha += c.a;
        }
      }
      const size_t at = (static_cast<size_t>(y) * kPreviewSize + static_cast<size_t>(x)) * 4;
      const glm::vec3 straight = alpha > 0.0f ? premultiplied / alpha : glm::vec3(0.0f);
      image.rgba[at] = Byte(straight.r);
      image.rgba[at + 1] = Byte(straight.g);
      image.rgba[at + 2] = Byte(straight.b);
      image.rgba[at + 3] = Byte(alpha / (kSamples * kSamples));
    }
  }
  return image;
}

}  // namespace

engine::Image PaintPreview(const SkinFigure& figure) {
  // A fully lit facet can pass 1 (red: (0.44 + 0.62) * 1.12 is about 1.19), hence the clamp. Alpha
  // is forced to 1 so that the sample counts as covered and the rim starts outside it.
  Raster raster = Draw(figure, [](const Facet& facet, float lambert) {
    const glm::vec3 light = kAmbientColour + kKeyColour * (0.62f * lambert);
    return glm::vec4(glm::min(glm::vec3(facet.colour) * light * 1.12f, glm::vec3(1.0f)), 1.0f);
  });
  AddRim(raster, kRimColour);
  return Downsample(raster);
}

engine::Image PaintLocked(const SkinFigure& figure) {
  // Only the light on the facet counts, not its colour, so skins that differ in colour alone give
  // identical locked pictures; the shared locked file depends on this.
  Raster raster = Draw(figure, [](const Facet&, float lambert) { return glm::vec4(kSilhouetteColour * (0.85f + 0.25f * lambert), 1.0f); });
  AddRim(raster, kSilhouetteRim);
  AddPadlock(raster);
  return Downsample(raster);
}

}  // namespace previews
