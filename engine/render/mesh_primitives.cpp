#include "engine/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

// Builds smooth-indexed geometry, then facets it once at the end.
struct Builder {
  Mesh::Data data;

  uint32_t Vertex(glm::vec3 position, glm::vec2 uv) {
    data.positions.push_back(position);
    data.uvs.push_back(uv);
    return static_cast<uint32_t>(data.positions.size() - 1);
  }
  void Triangle(uint32_t a, uint32_t b, uint32_t c) { data.indices.insert(data.indices.end(), {a, b, c}); }
  // Corners in counter-clockwise order seen from outside.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  std::shared_ptr<Mesh> Finish(const char* name) {
    // Lathes close at the poles and tips with rings of radius zero; their slivers have no area.
    std::vector<uint32_t> kept;
    for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
      const glm::vec3 a = data.positions[data.indices[i]], p = data.positions[data.indices[i + 1]],
                      c = data.positions[data.indices[i + 2]];
      // Relative to the longest edge: floating-point poles are a hair off zero, and their slivers' normals are noise.
      const float longest = std::max({glm::length(p - a), glm::length(c - p), glm::length(a - c)});
      if (glm::length(glm::cross(p - a, c - a)) > 1e-4f * longest * longest) {
        kept.insert(kept.end(), {data.indices[i], data.indices[i + 1], data.indices[i + 2]});
      }
    }
    data.indices = std::move(kept);
    auto mesh = std::make_shared<Mesh>(name, std::move(data));
    mesh->Facet();
    return mesh;
  }
};

// A surface of revolution around Y: profile(t) gives (radius, y) for t in 0..1, bottom to top.
void Lathe(Builder& b, int segments, int steps, const std::function<glm::vec2(float)>& profile) {
  const uint32_t first = static_cast<uint32_t>(b.data.positions.size());
  for (int j = 0; j <= steps; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(steps);
    const glm::vec2 ry = profile(t);
    for (int i = 0; i <= segments; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(segments);
      const float angle = u * glm::two_pi<float>();
      b.Vertex({ry.x * std::cos(angle), ry.y, ry.x * std::sin(angle)}, {u, t});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int j = 0; j < steps; ++j) {
    for (int i = 0; i < segments; ++i) {
      const uint32_t a = first + static_cast<uint32_t>(j) * row + static_cast<uint32_t>(i);
      // Seen from outside (left-handed), the angle grows to the right and t upwards.
      b.Quad(a, a + 1, a + row + 1, a + row);
    }
  }
}

// A flat disc at height y facing up (+Y) or down.
void Disc(Builder& b, int segments, float radius, float y, bool up) {
  const uint32_t center = b.Vertex({0.0f, y, 0.0f}, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(b.data.positions.size());
  for (int i = 0; i < segments; ++i) {
    const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const glm::vec2 c(std::cos(angle), std::sin(angle));
    b.Vertex({radius * c.x, y, radius * c.y}, 0.5f + 0.5f * c);
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = first + static_cast<uint32_t>(i);
    const uint32_t n = first + static_cast<uint32_t>((i + 1) % segments);
    if (up) {
      b.Triangle(center, a, n);
    } else {
      b.Triangle(center, n, a);
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> CreateBoxMesh(glm::vec3 size) {
  Builder b;
  const glm::vec3 h = size * 0.5f;
  // Each face: outward axis, then two in-face axes (right, up) as seen from outside.
  struct Face {
    glm::vec3 normal, right, up;
  };
  const Face faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    const glm::vec3 c = f.normal * h, r = f.right * h, u = f.up * h;
    const uint32_t a = b.Vertex(c - r - u, {0, 0});
    const uint32_t p = b.Vertex(c + r - u, {1, 0});
    const uint32_t q = b.Vertex(c + r + u, {1, 1});
    const uint32_t d = b.Vertex(c - r + u, {0, 1});
    b.Quad(a, p, q, d);
  }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> CreateSphereMesh(float radius, int segments, int rings) {
  Builder b;
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Lathe(b, segments, rings, [radius](float t) {
    const float polar = glm::pi<float>() * (t - 0.5f);
    return glm::vec2(radius * std::cos(polar), radius * std::sin(polar));
  });
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> CreateCapsuleMesh(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float half = std::max(height * 0.5f - radius, 0.0f);  // half the straight part
  const int capSteps = std::max(segments / 4, 2);
  const int steps = capSteps * 2 + 1;
  Lathe(b, segments, steps, [=](float t) {
    const int j = static_cast<int>(std::lround(t * static_cast<float>(steps)));
    // Bottom cap rows 0..capSteps, top cap rows capSteps+1..steps: the middle band is the straight part.
    const bool top = j > capSteps;
    const int k = top ? j - capSteps - 1 : j;
    const float polar = glm::half_pi<float>() * (static_cast<float>(k) / static_cast<float>(capSteps)) - (top ? 0.0f : glm::half_pi<float>());
    return glm::vec2(radius * std::cos(polar), radius * std::sin(polar) + (top ? half : -half));
  });
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> CreateCylinderMesh(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Lathe(b, segments, 1, [=](float t) { return glm::vec2(radius, -h + t * height); });
  Disc(b, segments, radius, h, true);
  Disc(b, segments, radius, -h, false);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> CreateConeMesh(float radius, float height, int segments) {
  Builder b;
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Lathe(b, segments, 1, [=](float t) { return glm::vec2(radius * (1.0f - t), -h + t * height); });
  Disc(b, segments, radius, -h, false);
  return b.Finish("Cone");
}

std::shared_ptr<Mesh> CreatePlaneMesh(glm::vec2 size, int divisions) {
  Builder b;
  divisions = std::max(divisions, 1);
  const uint32_t row = static_cast<uint32_t>(divisions + 1);
  for (int j = 0; j <= divisions; ++j) {
    for (int i = 0; i <= divisions; ++i) {
      const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(divisions), static_cast<float>(j) / static_cast<float>(divisions));
      b.Vertex({(uv.x - 0.5f) * size.x, 0.0f, (uv.y - 0.5f) * size.y}, uv);
    }
  }
  for (uint32_t j = 0; j < static_cast<uint32_t>(divisions); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(divisions); ++i) {
      const uint32_t a = j * row + i;
      // Seen from above, +X is right and +Z is up the view.
      b.Quad(a, a + 1, a + row + 1, a + row);
    }
  }
  return b.Finish("Plane");
}

std::shared_ptr<Mesh> CreateQuadMesh(glm::vec2 size) {
  Builder b;
  const glm::vec2 h = size * 0.5f;
  const uint32_t a = b.Vertex({-h.x, -h.y, 0}, {0, 0});
  const uint32_t p = b.Vertex({h.x, -h.y, 0}, {1, 0});
  const uint32_t q = b.Vertex({h.x, h.y, 0}, {1, 1});
  const uint32_t d = b.Vertex({-h.x, h.y, 0}, {0, 1});
  b.Quad(a, p, q, d);
  return b.Finish("Quad");
}

}  // namespace engine
