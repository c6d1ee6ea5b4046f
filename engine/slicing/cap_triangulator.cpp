#include "engine/slicing/cap_triangulator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Within rounding of an edge counts as inside: a corner lying on a
// candidate ear's edge would leave a zero-width sliver behind.
bool OnInnerSide(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  const glm::vec2 edge = b - a;
  return Cross(a, b, p) >= -1e-5f * glm::dot(edge, edge);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return OnInnerSide(a, b, p) && OnInnerSide(b, c, p) && OnInnerSide(c, a, p);
}

bool StrictlyInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float s = Cross(a, b, p), t = Cross(b, c, p), u = Cross(c, a, p);
  return (s > 0.0f && t > 0.0f && u > 0.0f) || (s < 0.0f && t < 0.0f && u < 0.0f);
}

}  // namespace

int CapTriangulator::Triangulate(std::span<const glm::vec2> points, std::span<const std::uint32_t> offsets,
                                 std::vector<std::uint32_t>& triangles) {
  points_ = points;
  offsets_ = offsets;
  const auto loopCount = static_cast<std::uint32_t>(offsets.size() - 1);
  areas_.assign(loopCount, 0.0f);
  depths_.assign(loopCount, 0);
  for (std::uint32_t loop = 0; loop < loopCount; ++loop) {
    float twice = 0.0f;
    for (std::uint32_t i = offsets[loop], last = offsets[loop + 1] - 1; i <= last; ++i) {
      const glm::vec2 a = points[i];
      const glm::vec2 b = points[i == last ? offsets[loop] : i + 1];
      twice += a.x * b.y - a.y * b.x;
    }
    areas_[loop] = 0.5f * twice;
  }
  if (loopCount > 1) {
    for (std::uint32_t loop = 0; loop < loopCount; ++loop) {
      const glm::vec2 probe = InsidePoint(loop);
      for (std::uint32_t other = 0; other < loopCount; ++other) {
        if (other != loop && Contains(other, probe)) ++depths_[loop];
      }
    }
  }

  int misWound = 0;
  for (std::uint32_t loop = 0; loop < loopCount; ++loop) {
    const bool outer = depths_[loop] % 2 == 0;
    if ((areas_[loop] > 0.0f) != outer) ++misWound;
  }
  for (std::uint32_t outer = 0; outer < loopCount; ++outer) {
    if (depths_[outer] % 2 != 0) continue;
    ring_.clear();
    AppendLoop(outer, true);
    holes_.clear();
    for (std::uint32_t hole = 0; hole < loopCount; ++hole) {
      if (depths_[hole] == depths_[outer] + 1 && Contains(outer, InsidePoint(hole))) holes_.push_back(hole);
    }
    // Rightmost hole first, so each bridge runs to the outer ring or to a
    // hole already merged, never across one still to come.
    auto rightmost = [&](std::uint32_t loop) {
      float x = points_[offsets_[loop]].x;
      for (std::uint32_t i = offsets_[loop]; i < offsets_[loop + 1]; ++i) x = std::max(x, points_[i].x);
      return x;
    };
    std::sort(holes_.begin(), holes_.end(), [&](std::uint32_t a, std::uint32_t b) { return rightmost(a) > rightmost(b); });
    for (std::uint32_t hole : holes_) BridgeHole(hole);
    ClipEars(triangles);
  }
  return misWound;
}

bool CapTriangulator::Contains(std::uint32_t loop, glm::vec2 point) const {
  bool inside = false;
  for (std::uint32_t i = offsets_[loop], last = offsets_[loop + 1] - 1; i <= last; ++i) {
    const glm::vec2 a = points_[i];
    const glm::vec2 b = points_[i == last ? offsets_[loop] : i + 1];
    if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) {
      inside = !inside;
    }
  }
  return inside;
}

// A point just off the loop's first edge, on its inner side by winding:
// loops may share corners where they pinch, never edge interiors.
glm::vec2 CapTriangulator::InsidePoint(std::uint32_t loop) const {
  const glm::vec2 a = points_[offsets_[loop]];
  const glm::vec2 b = points_[offsets_[loop] + 1];
  const glm::vec2 edge = b - a;
  const glm::vec2 inward = glm::vec2(-edge.y, edge.x) * (areas_[loop] >= 0.0f ? 1e-3f : -1e-3f);
  return 0.5f * (a + b) + inward;
}

void CapTriangulator::AppendLoop(std::uint32_t loop, bool counterClockwise) {
  const bool forward = (areas_[loop] > 0.0f) == counterClockwise;
  const std::uint32_t begin = offsets_[loop], end = offsets_[loop + 1];
  for (std::uint32_t k = 0; k < end - begin; ++k) ring_.push_back(forward ? begin + k : end - 1 - k);
}

void CapTriangulator::BridgeHole(std::uint32_t hole) {
  holeRing_.clear();
  std::swap(ring_, holeRing_);
  AppendLoop(hole, false);
  std::swap(ring_, holeRing_);

  std::size_t m = 0;
  for (std::size_t i = 1; i < holeRing_.size(); ++i) {
    if (points_[holeRing_[i]].x > points_[holeRing_[m]].x) m = i;
  }
  const glm::vec2 mp = points_[holeRing_[m]];

  // Cast a ray to +x from the hole's rightmost corner; the nearest ring edge
  // it meets gives the candidate corner to bridge to.
  std::size_t bridge = ring_.size();
  float nearest = 0.0f;
  for (std::size_t i = 0; i < ring_.size(); ++i) {
    const glm::vec2 a = points_[ring_[i]];
    const glm::vec2 b = points_[ring_[(i + 1) % ring_.size()]];
    if (a.y == b.y || (a.y > mp.y) == (b.y > mp.y)) continue;
    const float x = a.x + (mp.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (x < mp.x || (bridge != ring_.size() && x >= nearest)) continue;
    nearest = x;
    bridge = a.x > b.x ? i : (i + 1) % ring_.size();
  }
  if (bridge == ring_.size()) {
    // Nothing met (rounding at a corner): take the nearest corner instead.
    float best = 0.0f;
    for (std::size_t i = 0; i < ring_.size(); ++i) {
      const glm::vec2 d = points_[ring_[i]] - mp;
      if (bridge == ring_.size() || glm::dot(d, d) < best) best = glm::dot(d, d), bridge = i;
    }
  } else {
    // A corner inside the triangle (hole corner, hit, candidate) would block
    // the bridge; the one closest in angle to the ray cannot be blocked.
    const glm::vec2 hit(nearest, mp.y);
    const glm::vec2 candidate = points_[ring_[bridge]];
    float bestCos = -2.0f;
    for (std::size_t i = 0; i < ring_.size(); ++i) {
      const glm::vec2 p = points_[ring_[i]];
      if (p == candidate || !StrictlyInTriangle(p, mp, hit, candidate)) continue;
      const glm::vec2 d = p - mp;
      const float length = glm::length(d);
      const float cosine = length > 0.0f ? d.x / length : 2.0f;
      if (cosine > bestCos) bestCos = cosine, bridge = i;
    }
  }

  // ring ... bridge, hole m .. m, bridge ... ring
  const std::uint32_t bridgeCorner = ring_[bridge];
  std::size_t at = bridge + 1;
  for (std::size_t k = 0; k <= holeRing_.size(); ++k) {
    ring_.insert(ring_.begin() + static_cast<std::ptrdiff_t>(at++), holeRing_[(m + k) % holeRing_.size()]);
  }
  ring_.insert(ring_.begin() + static_cast<std::ptrdiff_t>(at), bridgeCorner);
}

void CapTriangulator::ClipEars(std::vector<std::uint32_t>& triangles) {
  const auto n = static_cast<std::uint32_t>(ring_.size());
  if (n < 3) return;
  prev_.resize(n);
  next_.resize(n);
  isReflex_.assign(n, 0);
  reflex_.clear();
  auto point = [&](std::uint32_t node) { return points_[ring_[node]]; };
  // Corners in a straight run (splits along one flat face) are never ear
  // tips: clipping one would make a zero-area triangle.
  // Straight within rounding: the corner is closer to the line through its
  // neighbours than float noise at the cap's size.
  glm::vec2 lo = point(0), hi = point(0);
  for (std::uint32_t i = 1; i < n; ++i) lo = glm::min(lo, point(i)), hi = glm::max(hi, point(i));
  const float noise = 4e-6f * std::max(hi.x - lo.x, hi.y - lo.y);
  auto turn = [&](std::uint32_t node) {
    const glm::vec2 a = point(prev_[node]), b = point(node), c = point(next_[node]);
    const float tolerance = noise * glm::length(c - a);
    const float cross = Cross(a, b, c);
    return cross > tolerance ? 1 : cross < -tolerance ? -1 : 0;
  };
  auto convex = [&](std::uint32_t node) { return turn(node) > 0; };
  for (std::uint32_t i = 0; i < n; ++i) {
    prev_[i] = i == 0 ? n - 1 : i - 1;
    next_[i] = i + 1 == n ? 0 : i + 1;
  }
  // Only corners that are not convex can block an ear. Straight-run corners
  // can only do so in a ring that really turns back somewhere, so a convex
  // section (the usual case) tests no corner at all and clips in O(n).
  bool turnsBack = false;
  for (std::uint32_t i = 0; i < n; ++i) turnsBack |= turn(i) < 0;
  for (std::uint32_t i = 0; i < n; ++i) {
    const int t = turn(i);
    if (t > 0) continue;
    isReflex_[i] = 1;
    if (t < 0 || turnsBack) reflex_.push_back(i);
  }
  auto isEar = [&](std::uint32_t node) {
    if (isReflex_[node]) return false;
    const glm::vec2 a = point(prev_[node]), b = point(node), c = point(next_[node]);
    for (std::uint32_t r : reflex_) {
      if (!isReflex_[r] || r == prev_[node] || r == next_[node]) continue;
      const glm::vec2 p = point(r);
      if (p == a || p == b || p == c) continue;
      if (InTriangle(p, a, b, c)) return false;
    }
    // In a convex ring a straight run can still lie under the ear's diagonal
    // when the run is all that is left on the far side; then it starts right
    // after the ear.
    if (!turnsBack) {
      const std::uint32_t beyond = next_[next_[node]];
      if (beyond != prev_[node] && std::abs(Cross(a, c, point(beyond))) <= 1e-5f * glm::dot(c - a, c - a)) {
        return false;
      }
    }
    return true;
  };

  std::uint32_t node = 0, left = n, sinceClip = 0;
  while (left > 3) {
    // A full turn without an ear only happens on rounding-level slivers;
    // clip anyway so the cap stays closed.
    if (isEar(node) || sinceClip > left) {
      const std::uint32_t p = prev_[node], q = next_[node];
      triangles.insert(triangles.end(), {ring_[p], ring_[node], ring_[q]});
      next_[p] = q;
      prev_[q] = p;
      isReflex_[node] = 0;
      if (isReflex_[p] && convex(p)) isReflex_[p] = 0;
      if (isReflex_[q] && convex(q)) isReflex_[q] = 0;
      --left;
      sinceClip = 0;
      node = q;
    } else {
      node = next_[node];
      ++sinceClip;
    }
  }
  triangles.insert(triangles.end(), {ring_[prev_[node]], ring_[node], ring_[next_[node]]});
}

}  // namespace engine
