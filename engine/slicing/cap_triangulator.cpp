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

// +1 turning left at b, -1 right, 0 straight within rounding: b is closer
// to the line through its neighbours than float noise at the cap's size.
// Compared squared, so no square root stands in the way of vector code.
int Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c, float noise) {
  const float cross = Cross(a, b, c);
  const float straight = noise * noise * glm::dot(c - a, c - a);
  // Arithmetic, not a branch: straight runs and corners alternate.
  return (cross * cross > straight) * ((cross > 0.0f) - (cross < 0.0f));
}

float Distance2(glm::vec2 a, glm::vec2 b) { return glm::dot(b - a, b - a); }

std::uint32_t* Put(std::uint32_t* out, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  out[0] = a, out[1] = b, out[2] = c;
  return out + 3;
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
    const std::uint32_t first = offsets[loop], last = offsets[loop + 1] - 1;
    for (std::uint32_t i = first; i < last; ++i) twice += points[i].x * points[i + 1].y - points[i].y * points[i + 1].x;
    twice += points[last].x * points[first].y - points[last].y * points[first].x;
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
    ClipEars(triangles, !holes_.empty());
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
  const std::size_t at = ring_.size();
  ring_.resize(at + (end - begin));
  std::uint32_t* out = ring_.data() + at;
  if (forward) {
    for (std::uint32_t i = begin; i < end; ++i) *out++ = i;
  } else {
    for (std::uint32_t i = end; i > begin; --i) *out++ = i - 1;
  }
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

void CapTriangulator::ClipEars(std::vector<std::uint32_t>& triangles, bool bridged) {
  const auto n = static_cast<std::uint32_t>(ring_.size());
  if (n < 3) return;
  // One corner of padding at either end, so neighbours need no wrapping.
  corners_.resize(n + 2);
  glm::vec2* corner = corners_.data() + 1;
  glm::vec2 lo = points_[ring_[0]], hi = lo;
  for (std::uint32_t i = 0; i < n; ++i) {
    const glm::vec2 p = points_[ring_[i]];
    corner[i] = p;
    lo = glm::min(lo, p), hi = glm::max(hi, p);
  }
  corner[-1] = corner[n - 1];
  corner[n] = corner[0];
  auto point = [&](std::uint32_t node) { return corner[node]; };
  // Corners in a straight run (splits along one flat face) are never ear
  // tips: clipping one would make a zero-area triangle.
  const float noise = 4e-6f * std::max(hi.x - lo.x, hi.y - lo.y);
  turns_.resize(n);
  std::int8_t* turns = turns_.data();  // a byte store may alias anything: keep the pointer in hand
  bool turnsBack = false;
  for (std::uint32_t i = 0; i < n; ++i) {
    const glm::vec2* at = corner + i;
    const int turn = Turn(at[-1], at[0], at[1], noise);
    turns[i] = static_cast<std::int8_t>(turn);
    turnsBack |= turn < 0;
  }
  if (!turnsBack && !bridged && n > 3 && Zip(triangles)) return;

  prev_.resize(n);
  next_.resize(n);
  isReflex_.assign(n, 0);
  reflex_.clear();
  auto convex = [&](std::uint32_t node) {
    return Turn(point(prev_[node]), point(node), point(next_[node]), noise) > 0;
  };
  for (std::uint32_t i = 0; i < n; ++i) {
    prev_[i] = i == 0 ? n - 1 : i - 1;
    next_[i] = i + 1 == n ? 0 : i + 1;
  }
  // Only corners that are not convex can block an ear. Straight-run corners
  // can only do so in a ring that really turns back somewhere.
  for (std::uint32_t i = 0; i < n; ++i) {
    if (turns_[i] > 0) continue;
    isReflex_[i] = 1;
    if (turns_[i] < 0 || turnsBack) reflex_.push_back(i);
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

// A convex ring with straight runs: no fan from one corner avoids them all,
// but a strip zipped up along both chains between two strictly convex,
// non-neighbouring corners does. Its first and last triangles are the only
// ones at those two corners, and every other triangle has its tip on the
// other chain, off the straight run its base lies on. False when the ring
// has no such pair of corners (a sliver).
bool CapTriangulator::Zip(std::vector<std::uint32_t>& triangles) const {
  const auto n = static_cast<std::uint32_t>(ring_.size());
  auto next = [n](std::uint32_t i) { return i + 1 == n ? 0 : i + 1; };
  auto prev = [n](std::uint32_t i) { return i == 0 ? n - 1 : i - 1; };
  for (std::uint32_t a = 0; a < n; ++a) {
    if (turns_[a] <= 0) continue;
    // The strictly convex corner nearest across from a, for chains of about
    // equal length.
    std::uint32_t b = n;
    for (std::uint32_t r = 0; r <= n / 2 && b == n; ++r) {
      for (const std::uint32_t d : {n / 2 - r, n / 2 + r}) {
        if (d >= 2 && d + 2 <= n && turns_[(a + d) % n] > 0) {
          b = (a + d) % n;
          break;
        }
      }
    }
    if (b == n) continue;

    const std::size_t base = triangles.size();
    triangles.resize(base + 3 * std::size_t(n - 2));
    std::uint32_t* out = triangles.data() + base;
    const glm::vec2* corner = corners_.data() + 1;
    std::uint32_t fore = next(a), aft = prev(a);
    out = Put(out, ring_[a], ring_[fore], ring_[aft]);
    for (;;) {
      const std::uint32_t foreNext = next(fore), aftNext = prev(aft);
      const bool foreDone = foreNext == b, aftDone = aftNext == b;
      if (foreDone && aftDone) break;
      // The shorter new diagonal keeps the triangles from getting thin.
      const bool alongFore = aftDone || (!foreDone && Distance2(corner[foreNext], corner[aft]) <=
                                                          Distance2(corner[fore], corner[aftNext]));
      out = Put(out, ring_[fore], ring_[alongFore ? foreNext : aftNext], ring_[aft]);
      fore = alongFore ? foreNext : fore;
      aft = alongFore ? aft : aftNext;
    }
    Put(out, ring_[fore], ring_[b], ring_[aft]);
    return true;
  }
  return false;
}

}  // namespace engine
