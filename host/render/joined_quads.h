// Triangles that come in pairs from split quads, joined again for the ray tracer: a mesh of quads
// gets an acceleration structure half the size, built in half the time, with the very triangles
// it had.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "render_scene.h"

namespace hexaform::render {

// Corners in the ray tracer's order: the quad (v0, v1, v2, v3) is the triangles (v0, v1, v3)
// and (v2, v3, v1); a lone triangle (a, b, c) is the quad (a, b, c, c).
using Quad = std::array<std::uint32_t, 4>;

// The quad of two triangles that share an edge and are wound alike, or nothing.
std::optional<Quad> joinedQuad(const std::array<std::uint32_t, 3>& first,
                               const std::array<std::uint32_t, 3>& second);

// Neighbouring triangles joined where they make a quad: first counted, then written where the
// ray tracer keeps them, so that they are never held twice.
class JoinedQuads {
 public:
  explicit JoinedQuads(const Triangles& triangles);

  // Whether nine in ten of the triangles found a partner; lone triangles cost more as quads
  // than as they are.
  bool worthJoining() const;
  std::size_t count() const { return firstQuad_.back(); }
  void writeTo(Quad* out) const;

 private:
  const Triangles& triangles_;
  std::vector<std::size_t> firstQuad_;  // by block, and the count at the end
  std::size_t joined_ = 0;              // triangles with a partner
};

}  // namespace hexaform::render
