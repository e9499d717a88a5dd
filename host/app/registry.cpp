/*
 * Stores each published record under its (id, type) pair and counts the lookups, misses included.
 * Nothing here removes or replaces a record, so a pointer from find stays good as long as the
 * registry lives.
 */
#include "registry.h"

namespace hexaform {

bool Registry::add(int32_t id, int32_t type, void* data) {
  std::lock_guard lock(mutex_);
  auto [it, inserted] = records_.try_emplace({id, type});
  if (inserted) it->second = std::make_unique<RegistryRecord>(RegistryRecord{id, type, data});
  return inserted;
}

const RegistryRecord* Registry::find(int32_t id, int32_t type) const {
  std::lock_guard lock(mutex_);
  ++lookups_;
  auto it = records_.find({id, type});
  return it == records_.end() ? nullptr : it->second.get();
}

int64_t Registry::lookups() const {
  std::lock_guard lock(mutex_);
  return lookups_;
}

}  // namespace hexaform
