#include "mesh_check.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

namespace hexaform::render {

namespace {

std::string bufferProblem(const Vertices& vertices, const Triangles& triangles) {
  for (const auto& v : vertices)
    if (!isFinite(singlePrecision(v))) return "has a vertex that is not finite";
  for (const auto& t : triangles)
    for (auto index : t)
      if (index >= vertices.size())
        return "refers to vertex " + std::to_string(index) + " of " +
               std::to_string(vertices.size());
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
