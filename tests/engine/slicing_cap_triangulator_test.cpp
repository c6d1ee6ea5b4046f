#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/slicing/cap_triangulator.h"

namespace {

using Loop = std::vector<glm::vec2>;

// The polygon's corners with `extra[i]` more spread evenly along side i, as
// a box's section gets them where the box's faces are split.
Loop WithRuns(const Loop& corners, const std::vector<int>& extra) {
  Loop loop;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % corners.size()];
    for (int k = 0; k <= extra[i]; ++k) loop.push_back(a + (b - a) * (float(k) / float(extra[i] + 1)));
  }
  return loop;
}

Loop Reversed(Loop loop) {
  std::reverse(loop.begin(), loop.end());
  return loop;
}

Loop StartingAt(Loop loop, std::size_t first) {
  std::rotate(loop.begin(), loop.begin() + static_cast<std::ptrdiff_t>(first), loop.end());
  return loop;
}

double TwiceArea(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return double(b.x - a.x) * (c.y - a.y) - double(b.y - a.y) * (c.x - a.x);
}

double SignedArea(const Loop& loop) {
  double twice = 0.0;
  for (std::size_t i = 0; i < loop.size(); ++i) twice += TwiceArea({0, 0}, loop[i], loop[(i + 1) % loop.size()]);
  return 0.5 * twice;
}

const Loop kBox = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};

// Every cap must tile its section exactly: no triangle flipped or without
// area (a straight run under one edge), every boundary edge in exactly one
// triangle, every inner edge shared by two.
TEST(CapTriangulator, TilesTheSectionWithoutSlivers) {
  struct Case {
    const char* name;
    std::vector<Loop> loops;  // the first outer, the others holes in it
    int misWound;
  };
  const Loop boxSection = WithRuns(kBox, {8, 8, 8, 8});
  const Loop oneRun = WithRuns({{0, 0}, {3, 0}, {1, 2}}, {6, 0, 0});
  const Case cases[] = {
      {"box section", {boxSection}, 0},
      {"box section starting mid-run", {StartingAt(boxSection, 4)}, 0},
      {"box section, runs on two sides", {WithRuns(kBox, {8, 0, 8, 0})}, 0},
      {"box section, runs on one side", {WithRuns(kBox, {0, 0, 5, 0})}, 0},
      {"thin box section", {WithRuns({{0, 0}, {10, 0}, {10, 0.05f}, {0, 0.05f}}, {8, 8, 8, 8})}, 0},
      {"triangle with a run along each side", {WithRuns({{0, 0}, {3, 0}, {1, 2}}, {6, 6, 6})}, 0},
      {"triangle with a run along one side", {oneRun}, 0},
      // Both neighbours of the first corner are the only other strict ones.
      {"triangle with a run along one side, from its apex", {StartingAt(oneRun, oneRun.size() - 1)}, 0},
      {"quad, no runs", {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}, 0},
      {"clockwise box section", {Reversed(boxSection)}, 1},
      {"notched box: one reflex corner", {WithRuns({{0, 0}, {2, 0}, {2, 1}, {1, 0.5f}, {0, 1}}, {8, 4, 0, 0, 4})}, 0},
      {"U section: two reflex corners",
       {WithRuns({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 0.5f}, {1, 0.5f}, {1, 2}, {0, 2}}, {8, 4, 2, 4, 2, 4, 2, 4})},
       0},
      {"box section with a square hole",
       {boxSection, WithRuns({{0.5f, 0.25f}, {0.5f, 0.75f}, {1.0f, 0.75f}, {1.0f, 0.25f}}, {2, 2, 2, 2})},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<glm::vec2> points;
    std::vector<std::uint32_t> offsets{0};
    double area = 0.0;
    for (const Loop& loop : c.loops) {
      points.insert(points.end(), loop.begin(), loop.end());
      offsets.push_back(static_cast<std::uint32_t>(points.size()));
      area += std::abs(SignedArea(loop)) * (&loop == &c.loops[0] ? 1.0 : -1.0);
    }
    // Each hole's bridge adds two corners.
    const std::size_t expectedTriangles = points.size() - 2 + 2 * (c.loops.size() - 1);
    engine::CapTriangulator triangulator;
    std::vector<std::uint32_t> triangles;
    EXPECT_EQ(triangulator.Triangulate(points, offsets, triangles), c.misWound);
    ASSERT_EQ(triangles.size(), 3 * expectedTriangles);

    double tiled = 0.0;
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;  // directed, as the triangles run
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
      const std::uint32_t* corner = &triangles[t];
      const double twice = TwiceArea(points[corner[0]], points[corner[1]], points[corner[2]]);
      EXPECT_GT(twice, 2e-4 * area) << "triangle " << t / 3;
      tiled += 0.5 * twice;
      for (int k = 0; k < 3; ++k) ++edges[{corner[k], corner[(k + 1) % 3]}];
    }
    EXPECT_NEAR(tiled, area, 1e-5 * area);
    // The cap keeps the solid on its left: outer loops counter-clockwise,
    // holes clockwise, whichever way they came in.
    for (std::size_t loop = 0; loop < c.loops.size(); ++loop) {
      const bool forward = (SignedArea(c.loops[loop]) > 0.0) == (loop == 0);
      for (std::uint32_t i = offsets[loop]; i < offsets[loop + 1]; ++i) {
        const std::uint32_t j = i + 1 == offsets[loop + 1] ? offsets[loop] : i + 1;
        const auto edge = forward ? std::make_pair(i, j) : std::make_pair(j, i);
        EXPECT_EQ(edges[edge], 1) << "boundary edge " << i << "-" << j;
        edges.erase(edge);
      }
    }
    for (const auto& [edge, count] : edges) {
      EXPECT_EQ(count, 1) << "inner edge " << edge.first << "-" << edge.second;
      const auto back = edges.find({edge.second, edge.first});
      EXPECT_TRUE(back != edges.end() && back->second == 1) << "inner edge " << edge.first << "-" << edge.second;
    }
  }
}

}  // namespace
