// Triangles of split quads are joined again for the ray tracer: every quad holds exactly two of
// the triangles, wound as they were, and the picture is the one the triangles give.
#include "render/joined_quads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "render/ray_renderer.h"

namespace hexaform::render {
namespace {

using Corners = std::array<std::uint32_t, 3>;

// The triangle with its smallest corner first, its winding kept: equal for any rotation.
Corners turnedToSmallest(Corners t) {
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  return t;
}

// The triangles a quad stands for in the ray tracer: (v0, v1, v3) and (v2, v3, v1), the second
// gone when the quad is a lone triangle.
std::vector<Corners> trianglesOf(const Quad& q) {
  std::vector<Corners> out{turnedToSmallest({q[0], q[1], q[3]})};
  if (q[2] != q[3]) out.push_back(turnedToSmallest({q[2], q[3], q[1]}));
  return out;
}

TEST(JoinedQuad, JoinsTwoTrianglesOnlyWhereTheyShareAnEdgeWoundAlike) {
  struct Case {
    const char* what;
    Corners first, second;
    bool joins;
  } cases[] = {
      {"a quad split along a-c", {0, 1, 2}, {0, 2, 3}, true},
      {"a quad split along b-d", {0, 1, 3}, {1, 2, 3}, true},
      {"the second turned round", {0, 1, 2}, {2, 3, 0}, true},
      {"wound against each other", {0, 1, 2}, {0, 3, 2}, false},
      {"one corner in common", {0, 1, 2}, {2, 3, 4}, false},
      {"nothing in common", {0, 1, 2}, {3, 4, 5}, false},
      {"the same triangle turned over", {0, 1, 2}, {0, 2, 1}, false},
      {"the same triangle twice", {0, 1, 2}, {0, 1, 2}, false},
      {"a triangle without area", {0, 0, 1}, {0, 1, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Quad> q = joinedQuad(c.first, c.second);
    ASSERT_EQ(q.has_value(), c.joins);
    if (!q) continue;
    std::vector<Corners> expected{turnedToSmallest(c.first), turnedToSmallest(c.second)};
    std::vector<Corners> got = trianglesOf(*q);
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
}

// A grid of n x n quads, each split in two along alternating diagonals.
Triangles splitGrid(std::uint32_t n) {
  Triangles t;
  for (std::uint32_t y = 0; y < n; ++y)
    for (std::uint32_t x = 0; x < n; ++x) {
      const std::uint32_t a = y * (n + 1) + x, b = a + 1, c = b + n + 1, d = a + n + 1;
      if ((x + y) % 2 == 0) {
        t.push_back({a, b, c});
        t.push_back({a, c, d});
      } else {
        t.push_back({a, b, d});
        t.push_back({b, c, d});
      }
    }
  return t;
}

std::vector<Corners> sortedTriangles(const Triangles& triangles) {
  std::vector<Corners> out;
  for (const auto& t : triangles) out.push_back(turnedToSmallest(t));
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<Corners> sortedTrianglesOf(const JoinedQuads& joined) {
  std::vector<Quad> quads(joined.count());
  joined.writeTo(quads.data());
  std::vector<Corners> out;
  for (const Quad& q : quads)
    for (const Corners& t : trianglesOf(q)) out.push_back(t);
  std::sort(out.begin(), out.end());
  return out;
}

TEST(JoinedQuads, HoldEveryTriangleOnceAcrossTheBlocksTheyAreJoinedIn) {
  Triangles triangles = splitGrid(300);  // 180,000 triangles: several blocks
  triangles.push_back({0, 302, 301});    // one more on its own
  const JoinedQuads joined(triangles);
  EXPECT_TRUE(joined.worthJoining());
  EXPECT_EQ(joined.count(), 90000u + 1);
  EXPECT_EQ(sortedTrianglesOf(joined), sortedTriangles(triangles));
}

TEST(JoinedQuads, AreNotWorthItWhenFewTrianglesFindAPartner) {
  Triangles triangles = splitGrid(40);
  std::shuffle(triangles.begin(), triangles.end(), std::mt19937(7));
  const JoinedQuads joined(triangles);
  EXPECT_FALSE(joined.worthJoining());
  EXPECT_EQ(sortedTrianglesOf(joined), sortedTriangles(triangles));  // still whole if used
  EXPECT_FALSE(JoinedQuads(Triangles{}).worthJoining());
}

// A sheet of split quads in front of the camera, each far from flat so that another diagonal
// would show, its triangles as they come or shuffled so
// that none pair up: the ray tracer takes quads for the one and triangles for the other.
RenderScene foldedSheet(bool shuffled) {
  RenderScene s;
  s.camera = cameraLookingAt({0, 6, -8}, {0, 0, 2});
  s.lights.push_back({{4, 8, -4}, {1, 1, 1}, 1.0f, true});
  constexpr std::uint32_t n = 6;
  auto points = std::make_shared<Vertices>();
  for (std::uint32_t y = 0; y <= n; ++y)
    for (std::uint32_t x = 0; x <= n; ++x) {
      const float u = float(x) / n * 8 - 4, v = float(y) / n * 8 - 2;
      points->push_back({u, (x + y) % 2 == 0 ? 0.8f : -0.8f, v});
    }
  Triangles triangles = splitGrid(n);
  if (shuffled) std::shuffle(triangles.begin(), triangles.end(), std::mt19937(3));
  EXPECT_EQ(JoinedQuads(triangles).worthJoining(), !shuffled);
  TriangleMesh mesh;
  mesh.vertices = points;
  mesh.triangles = std::make_shared<const Triangles>(std::move(triangles));
  s.meshes.push_back(mesh);
  return s;
}

TEST(JoinedQuads, GiveThePictureTheTrianglesGive) {
  RayRenderer renderer;
  Image quads, triangles;
  const RenderOptions options{160, 90, 4};
  ASSERT_EQ(renderer.render(foldedSheet(false), options, quads, {}).status,
            RenderStatus::Completed);
  ASSERT_EQ(renderer.render(foldedSheet(true), options, triangles, {}).status,
            RenderStatus::Completed);
  double covered = 0, difference = 0;
  for (std::size_t i = 0; i < quads.pixels().size(); ++i) {
    const Rgba p = quads.pixels()[i], q = triangles.pixels()[i];
    covered += p.a;
    difference +=
        std::fabs(p.r - q.r) + std::fabs(p.g - q.g) + std::fabs(p.b - q.b) + std::fabs(p.a - q.a);
  }
  ASSERT_GT(covered, 0.3 * double(quads.pixels().size()));  // the sheet fills the view
  // The same triangles: at most the last bits of a hit differ between the two intersectors.
  EXPECT_LT(difference / double(quads.pixels().size()), 1e-4) << difference;
}

}  // namespace
}  // namespace hexaform::render
