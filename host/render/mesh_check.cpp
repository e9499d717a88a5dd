#include "mesh_check.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace hexaform::render {

namespace {

// The first of `items` that is `bad`, looked for in blocks side by side (a million triangles
// would hold a render up on one thread); items.size() when none is.
template <class T, class Bad>
std::size_t firstBad(const std::vector<T>& items, Bad bad) {
  constexpr std::size_t kBlock = std::size_t(1) << 14;
  std::atomic<std::size_t> first{items.size()};
  tbb::parallel_for(tbb::blocked_range<std::size_t>(0, items.size(), kBlock),
                    [&](const tbb::blocked_range<std::size_t>& r) {
                      for (std::size_t i = r.begin(); i < r.end(); ++i) {
                        if (!bad(items[i])) continue;
                        std::size_t seen = first.load();
                        while (i < seen && !first.compare_exchange_weak(seen, i)) {
                        }
                        return;
                      }
                    });
  return first.load();
}

std::string bufferProblem(const Vertices& vertices, const Triangles& triangles) {
  const auto notFinite = [](const scene::Vec3& v) { return !isFinite(singlePrecision(v)); };
  if (firstBad(vertices, notFinite) < vertices.size()) return "has a vertex that is not finite";
  const std::size_t n = vertices.size();
  const auto outside = [n](const std::array<std::uint32_t, 3>& t) {
    return t[0] >= n || t[1] >= n || t[2] >= n;
  };
  const std::size_t bad = firstBad(triangles, outside);
  if (bad == triangles.size()) return {};
  for (auto index : triangles[bad])
    if (index >= n) return "refers to vertex " + std::to_string(index) + " of " + std::to_string(n);
  return {};
}

// A pointer made without an owner has none to tell it by: it is checked every time.
template <class T>
bool sameOwner(const std::weak_ptr<const T>& kept, const std::shared_ptr<const T>& asked) {
  return !kept.expired() && !kept.owner_before(asked) && !asked.owner_before(kept);
}

// Buffers are known by their address and their owner: a buffer at a known address under another
// owner is a new one made where a released one stood. The weak pointers keep each owner's
// bookkeeping, so no new owner can take a known one's place while it is remembered.
struct Checked {
  std::weak_ptr<const Vertices> vertices;
  std::weak_ptr<const Triangles> triangles;
  std::string problem;
};

class CheckedMeshes {
 public:
  std::string problemOf(const TriangleMesh& mesh) {
    const Key key{mesh.vertices.get(), mesh.triangles.get()};
    {
      std::lock_guard lock(mutex_);
      if (auto it = checked_.find(key); it != checked_.end() &&
                                        sameOwner(it->second.vertices, mesh.vertices) &&
                                        sameOwner(it->second.triangles, mesh.triangles))
        return it->second.problem;
    }
    // Checked outside the lock: a large mesh does not hold up the renders of other meshes.
    std::string problem = bufferProblem(*mesh.vertices, *mesh.triangles);
    std::lock_guard lock(mutex_);
    if (checked_.size() >= forgetAt_) forgetReleased();
    checked_[key] = {mesh.vertices, mesh.triangles, problem};
    return problem;
  }

 private:
  using Key = std::pair<const Vertices*, const Triangles*>;

  // Entries of released buffers go once the table has doubled since they last went: a scene of
  // many meshes seen for the first time does not go through the whole table for each.
  void forgetReleased() {
    std::erase_if(checked_, [](const auto& entry) {
      return entry.second.vertices.expired() || entry.second.triangles.expired();
    });
    forgetAt_ = std::max<std::size_t>(kFewest, 2 * checked_.size());
  }

  static constexpr std::size_t kFewest = 64;
  std::mutex mutex_;
  std::map<Key, Checked> checked_;
  std::size_t forgetAt_ = kFewest;
};

}  // namespace

std::string meshProblem(const TriangleMesh& mesh) {
  static CheckedMeshes checked;
  return checked.problemOf(mesh);
}

}  // namespace hexaform::render
