#include "joined_quads.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>

namespace hexaform::render {

namespace {

using Corners = std::array<std::uint32_t, 3>;

bool distinct(const Corners& t) { return t[0] != t[1] && t[1] != t[2] && t[2] != t[0]; }

// Triangles are joined in blocks of their own, side by side; pairs never cross a block edge.
constexpr std::size_t kBlock = std::size_t(1) << 16;

// Walks one block, joining each triangle with the next where they make a quad; `take` gets
// every quad in order and whether it joined two triangles.
template <class Take>
void walkBlock(const Triangles& triangles, std::size_t block, Take take) {
  const std::size_t end = std::min(triangles.size(), (block + 1) * kBlock);
  for (std::size_t i = block * kBlock; i < end;) {
    if (i + 1 < end)
      if (auto quad = joinedQuad(triangles[i], triangles[i + 1])) {
        take(*quad, true);
        i += 2;
        continue;
      }
    const Corners& t = triangles[i];
    take(Quad{t[0], t[1], t[2], t[2]}, false);
    ++i;
  }
}

}  // namespace

std::optional<Quad> joinedQuad(const Corners& first, const Corners& second) {
  if (!distinct(first) || !distinct(second)) return std::nullopt;
  for (int r = 0; r < 3; ++r) {
    // `first` as (p, u, w): the second must run along w -> u and add a corner s of its own.
    const std::uint32_t p = first[r], u = first[(r + 1) % 3], w = first[(r + 2) % 3];
    for (int k = 0; k < 3; ++k)
      if (second[k] == w && second[(k + 1) % 3] == u) {
        const std::uint32_t s = second[(k + 2) % 3];
        if (s == p) return std::nullopt;  // the same triangle turned over
        return Quad{p, u, s, w};
      }
  }
  return std::nullopt;
}

JoinedQuads::JoinedQuads(const Triangles& triangles)
    : triangles_(triangles), firstQuad_((triangles.size() + kBlock - 1) / kBlock + 1, 0) {
  const std::size_t blocks = firstQuad_.size() - 1;
  std::atomic<std::size_t> joined{0};
  tbb::parallel_for(std::size_t(0), blocks, [&](std::size_t b) {
    std::size_t quads = 0, pairs = 0;
    walkBlock(triangles, b, [&](const Quad&, bool pair) {
      ++quads;
      pairs += pair;
    });
    firstQuad_[b + 1] = quads;
    joined.fetch_add(2 * pairs, std::memory_order_relaxed);
  });
  for (std::size_t b = 0; b < blocks; ++b) firstQuad_[b + 1] += firstQuad_[b];
  joined_ = joined.load();
}

bool JoinedQuads::worthJoining() const {
  return !triangles_.empty() && joined_ * 10 >= triangles_.size() * 9;
}

void JoinedQuads::writeTo(Quad* out) const {
  tbb::parallel_for(std::size_t(0), firstQuad_.size() - 1, [&](std::size_t b) {
    Quad* at = out + firstQuad_[b];
    walkBlock(triangles_, b, [&](const Quad& q, bool) { *at++ = q; });
  });
}

}  // namespace hexaform::render
